#pragma once
// The name=value lists of the installer: the coco list of the chosen municipality and the
// pm list of the take-over point, kept as "coco.txt" and "pm.txt" in windows-1250, one
// NAME=VALUE line each with CR LF. Names are looked up without regard to case.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vx::instalator {

namespace fs = std::filesystem;

inline constexpr std::string_view kSouborCoco = "coco.txt";
inline constexpr std::string_view kSouborPM = "pm.txt";

class SeznamHodnot {
public:
    struct Polozka {
        std::string nazev;
        std::string hodnota;
        bool operator==(const Polozka&) const = default;
    };

    void pridej(std::string nazev, std::string hodnota);
    // Value of the first line of that name (ASCII letters compared without case); "" when none.
    std::string hodnota(std::string_view nazev) const;
    // Index of the first line of that name, or -1.
    int index(std::string_view nazev) const;
    bool prazdny() const { return polozky_.empty(); }
    const std::vector<Polozka>& polozky() const { return polozky_; }
    bool operator==(const SeznamHodnot&) const = default;

    // A line without "=" is a name with an empty value; empty lines are skipped.
    static SeznamHodnot zTextu(std::string_view utf8);
    std::string doTextu() const;  // lines joined with CR LF, the last one too

    // ChybaIO when the file cannot be read or written. Writing is crash-safe.
    static SeznamHodnot nacti(const fs::path& soubor);
    void uloz(const fs::path& soubor) const;

private:
    std::vector<Polozka> polozky_;
};

}  // namespace vx::instalator
