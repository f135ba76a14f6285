#pragma once
// Small helpers shared by the tests: a temporary folder removed afterwards, and
// building or comparing byte fixtures.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::test {

class DocasnaSlozka {
public:
    DocasnaSlozka() {
        std::string vzor = (std::filesystem::temp_directory_path() / "vx-test-XXXXXX").string();
        if (!::mkdtemp(vzor.data())) std::abort();
        cesta_ = vzor;
    }
    ~DocasnaSlozka() {
        std::error_code ec;
        std::filesystem::remove_all(cesta_, ec);
    }
    DocasnaSlozka(const DocasnaSlozka&) = delete;
    DocasnaSlozka& operator=(const DocasnaSlozka&) = delete;
    const std::filesystem::path& cesta() const { return cesta_; }
    std::filesystem::path operator/(std::string_view jmeno) const { return cesta_ / std::string(jmeno); }

private:
    std::filesystem::path cesta_;
};

// Writes records one after another, each encoded by `zakoduj`.
template <typename T, typename F>
void zapisZaznamy(const std::filesystem::path& soubor, const std::vector<T>& zaznamy, F zakoduj) {
    std::ofstream f(soubor, std::ios::binary | std::ios::trunc);
    for (const auto& z : zaznamy) {
        const auto b = zakoduj(z);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
}

inline void zapisText(const std::filesystem::path& p, std::string_view text) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline void zapisBajty(const std::filesystem::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline std::vector<std::uint8_t> ctiBajty(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A counted text field as bytes: length byte, the windows-1250 bytes, zeros up to n.
inline std::vector<std::uint8_t> pole(std::string_view cp1250, std::size_t n) {
    std::vector<std::uint8_t> b(n + 1, 0);
    b[0] = static_cast<std::uint8_t>(cp1250.size());
    for (std::size_t i = 0; i < cp1250.size(); ++i) b[i + 1] = static_cast<std::uint8_t>(cp1250[i]);
    return b;
}

// Puts bytes at an offset of a record fixture.
inline void vloz(std::vector<std::uint8_t>& rec, std::size_t offset, const std::vector<std::uint8_t>& b) {
    std::copy(b.begin(), b.end(), rec.begin() + static_cast<std::ptrdiff_t>(offset));
}

inline std::vector<std::uint8_t> le32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 24)};
}

// Sets environment variables for one test and puts the old values back afterwards.
class Prostredi {
public:
    Prostredi() = default;
    Prostredi(const Prostredi&) = delete;
    Prostredi& operator=(const Prostredi&) = delete;
    ~Prostredi() {
        for (const auto& [n, v] : puvodni_) {
            if (v)
                ::setenv(n.c_str(), v->c_str(), 1);
            else
                ::unsetenv(n.c_str());
        }
    }
    // Sets the variable, or removes it when `hodnota` is empty.
    void nastav(const std::string& nazev, const std::optional<std::string>& hodnota) {
        if (!puvodni_.count(nazev)) {
            const char* v = std::getenv(nazev.c_str());
            puvodni_[nazev] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        if (hodnota)
            ::setenv(nazev.c_str(), hodnota->c_str(), 1);
        else
            ::unsetenv(nazev.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> puvodni_;
};

}  // namespace vx::test
