/*
 * Composes the findings text that the export command shows before the export, from the checks'
 * flags.
 */
#include "commission/export/prikaz_exportu.h"

namespace vx {

std::string textNalezu(bool propustitelne, bool upozorneni, bool zvlastni) {
    std::string co;
    // The flags pick the name of the findings; with neither set the result is empty and nothing is
    // said. Example: both set, not abroad, gives "Data obsahují PROPUSTITELNÉ CHYBY a UPOZORNĚNÍ."
    // followed by the line about signing "protokoly.".
    if (propustitelne && upozorneni)
        co = "PROPUSTITELNÉ CHYBY a UPOZORNĚNÍ";
    else if (propustitelne)
        co = "PROPUSTITELNÉ CHYBY";
    else if (upozorneni)
        co = "UPOZORNĚNÍ";
    else
        return {};
    const std::string zacatek = "Data obsahují " + co + ".\r\r";
    // A precinct abroad gets no mention of signing a protocol.
    if (zvlastni) return zacatek + "Z přebíracího místa můžete být vyzváni k ověření údajů a vysvětlení příčiny chyby.";
    return zacatek +
           "Na přebíracím místě budete vyzváni k uvedení možné příčiny zjištěných chyb a budete podepisovat " +
           (propustitelne && upozorneni ? "protokoly." : "protokol.");
}

}  // namespace vx
