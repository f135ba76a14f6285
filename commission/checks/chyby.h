#pragma once
// The error catalogue (number -> short message text, from CISCHYB.RCD) and the error
// protocol of the last check run, kept sorted for printing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/cischyb.h"

namespace vx {

// The catalogue: records in file order; the first record with a number wins.
class TCisChyb {
public:
    TCisChyb();  // empty catalogue: every lookup gives NenalezenaChyba
    explicit TCisChyb(std::vector<TChybaInfo> zaznamy);
    // Reads CISCHYB.RCD of the program directory (name looked up ignoring case).
    // ChybaIO when the file is missing or unreadable; a tail shorter than a record is ignored.
    static TCisChyb Nacti(const std::filesystem::path& programovyAdresar);

    TChybaInfo NajdiChybu(std::int32_t iChyba) const;
    const TChybaInfo& NenalezenaChyba() const { return nenalezena_; }
    std::size_t Count() const { return zaznamy_.size(); }

private:
    std::vector<TChybaInfo> zaznamy_;
    TChybaInfo nenalezena_;
};

// One error of the protocol. Param holds at most 200 characters, all of them representable
// in windows-1250.
struct TChyba {
    std::int32_t Chyba = 0;
    std::string Param;
    // The number right-aligned in two characters, directly followed by Param.
    std::string AsString() const;
};

// Whether a < b comparing the texts by their UTF-16 code units (no language rules).
bool mensiUtf16(std::string_view a, std::string_view b);

// The protocol: entries always in ascending order of AsString; a new entry goes in front of
// equal ones; nothing is merged. Bound to a catalogue that must outlive it.
class TChybProt {
public:
    explicit TChybProt(const TCisChyb& iCisChyb) : cis_(&iCisChyb) {}

    void PridejChybu(std::int32_t iChyba, std::string_view iParam = {});
    void Clear() { polozky_.clear(); }
    std::size_t Count() const { return polozky_.size(); }

    // Index is 0-based; std::out_of_range outside the list.
    const TChyba& VratChybu(std::size_t Index) const;
    std::string VratHlasku(std::size_t Index) const;       // catalogue text
    std::string VratHlaskuParam(std::size_t Index) const;  // text, one blank, Param

    const TCisChyb& CisChyb() const { return *cis_; }
    void SvazSCiselnikem(const TCisChyb& iCisChyb) { cis_ = &iCisChyb; }

private:
    const TCisChyb* cis_;
    std::vector<TChyba> polozky_;
};

inline constexpr std::string_view kTextNenalezenaChyba = "Chyba nenalezena";
inline constexpr std::size_t kMaxDelkaParametru = 200;

}  // namespace vx
