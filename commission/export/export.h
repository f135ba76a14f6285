#pragma once
// The export copy: the sealed "O" result file of the precinct, unchanged and under its own
// name, into the folder the commission chose — the root of a USB disk or the "Export" folder
// beside the program. The copy is written under a temporary name, forced onto the medium,
// renamed, read back from the medium and compared byte by byte; only then is it an export.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/stanice.h"

namespace vx {

inline constexpr std::string_view kSlozkaExportu = "Export";

// Where the export goes.
struct CilExportu {
    fs::path slozka;             // mount point of the medium, or the program's "Export" folder
    std::uint64_t idSvazku = 0;  // st_dev the folder must still have (the medium chosen); 0: any
    bool vytvorit = false;       // create the folder when it is missing (the hard-disk folder)
};

struct VysledekExportu {
    fs::path soubor;    // the exported file
    std::string otisk;  // its short fingerprint (common/otisk.h)
    std::size_t bajtu = 0;
};

// For tests: run after the temporary file is on the medium, and after the rename.
struct KrokyExportu {
    std::function<void()> poZapisu;
    std::function<void()> poPrejmenovani;
};

// The name of the exported file: "O" + round letter + Obec + "." + five-digit precinct.
std::string nazevExportu(const TStanice& stanice);

// Copies the data directory's "O" file into the target folder as described above. ChybaIO
// naming the file and the cause when anything fails (no "O" file, folder gone, medium full,
// read-only or removed, the copy read back differs); the temporary file is then removed where
// possible, and a copy that read back wrong is removed too. A file of the same name holding
// other bytes (an export of an earlier result) is removed before the copy is written, so
// that, whenever the export stops, the medium holds no file of the name or one identical to
// the "O" file; a file of the same name and bytes is replaced only by a complete copy.
VysledekExportu ExportujVysledek(const CilExportu& cil, const Adresare& adr, const TStanice& stanice,
                                 const KrokyExportu& kroky = {});

}  // namespace vx
