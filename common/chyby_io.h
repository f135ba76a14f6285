#pragma once
// The one error type of failing file operations. Its message is Czech, names the
// file and the cause, and is what the windows show to the commission.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace vx {

class ChybaIO : public std::runtime_error {
public:
    ChybaIO(const std::filesystem::path& soubor, const std::string& pricina);
    const std::filesystem::path& soubor() const { return soubor_; }
    const std::string& pricina() const { return pricina_; }

private:
    std::filesystem::path soubor_;
    std::string pricina_;
};

// Czech text of an errno value ("soubor nebo složka neexistuje", "disk je plný", ...).
std::string popisChyby(int errnoHodnota);

}  // namespace vx
