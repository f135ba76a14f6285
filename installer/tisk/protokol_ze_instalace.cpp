/*
 * Copies the installation's protocol data, field by field, into the protocol's own structure. It
 * then prints that structure on the default printer, with the system clock filling in an empty
 * date or time.
 */
#include "installer/tisk/protokol_ze_instalace.h"

namespace vx::instalator {

UdajeProtokoluInstalace UdajeZInstalace(const UdajeProtokolu& p) {
    UdajeProtokoluInstalace u;
    u.titulekOkna = p.titulekOkna;
    u.nazevPisma = p.pismo;
    u.prebiraciMisto = p.prebiraciMisto;
    u.instalacniAdresar = p.instalacniAdresar;
    u.datum = p.datum;
    u.cas = p.cas;
    u.cisloObce = p.obec;
    u.nazevObce = p.nazevObce;
    u.cisloOkrsku = p.okrsek;
    u.okres = p.okres;
    u.cisloPM = p.cisloPM;
    u.nazevPM = p.nazevPM;
    u.stanice = p.stanice;
    u.castecna = p.castecna;
    u.instaluje = p.instaluje;
    return u;
}

VysledekTiskuInstalace TiskniProtokolInstalace(const UdajeProtokolu& p) { return TiskProtokolu(UdajeZInstalace(p)); }

}  // namespace vx::instalator
