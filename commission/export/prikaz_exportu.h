#pragma once
// The texts of the main menu's "Export dat a tisk zápisu" command: its refusals, the findings
// of the checks that do not stop the export, and the information shown before the device
// dialog.
#include <string>
#include <string_view>

namespace vx {

inline constexpr std::string_view kTitulekExportDat = "Export dat";
inline constexpr std::string_view kTitulekExportTisk = "Export dat a tisk zápisu";
inline constexpr std::string_view kZpravaChybyVDatech =
    "Data obsahují chyby, nebo nebyly po editaci dat spuštěny kontroly!";
inline constexpr std::string_view kZpravaNelzeExportovat =
    "CHYBY V DATECH.\r\rNELZE VYTVOŘIT EXPORT DAT ANI VYTISKNOUT ZÁPIS!!!";
inline constexpr std::string_view kTitulekExportPovolen = "TISK ZÁPISU I EXPORT DAT POVOLEN.";
inline constexpr std::string_view kTextVlozteNosic =
    "Pro export na USB disk\rvložte (zapojte) technický nosič,\rna který chcete data exportovat.\r\rPokud žádný "
    "nevložíte,\rbude umožněn jen export dat na pevný disk.";

// What the commission is told about passable errors and warnings before the export; empty
// when the checks found neither. `zvlastni`: a precinct abroad (municipality "999997").
std::string textNalezu(bool propustitelne, bool upozorneni, bool zvlastni);

}  // namespace vx
