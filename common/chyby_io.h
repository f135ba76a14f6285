#pragma once
// The one error type of failing file operations. Its message is Czech, names the
// file and the cause, and is what the windows show to the commission.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace vx {

class ChybaIO : public std::runtime_error {
public:
    ChybaIO(const std::filesystem::path& soubor, const std::string& pricina, int kod = 0);
    const std::filesystem::path& soubor() const { return soubor_; }
    const std::string& pricina() const { return pricina_; }
    // The errno value of the failed call; 0 when the failure is not one of the system's.
    int kod() const { return kod_; }

private:
    std::filesystem::path soubor_;
    std::string pricina_;
    int kod_;
};

// Czech text of an errno value ("soubor nebo složka neexistuje", "na disku není dost místa",
// ...). Every value gets words; a value no file operation is expected to give is named by
// its symbolic name, never by its bare number.
std::string popisChyby(int errnoHodnota);

// "CO (popis chyby)": a ChybaIO of a failed call that keeps its errno value.
ChybaIO chybaVolani(const std::filesystem::path& soubor, const std::string& co, int errnoHodnota);

// Whether a failure means that the file system has no room left (ENOSPC, EDQUOT).
bool jePlno(int errnoHodnota);

}  // namespace vx
