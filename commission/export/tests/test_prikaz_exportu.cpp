// The texts about passable errors and warnings before the export, for an ordinary precinct
// and a precinct abroad.
#include <gtest/gtest.h>

#include "commission/export/prikaz_exportu.h"

namespace vx::test {
namespace {

// Checks, case by case, that textNalezu builds the pre-export notice from three flags: passable
// errors, warnings, and whether the precinct is abroad. The first sentence names the kinds of
// finding that are present. The second depends only on the precinct kind: an ordinary precinct is
// told to give the cause and sign the protocol, in the plural when both kinds are present. A
// precinct abroad is told it may be asked to verify data. With neither kind of finding, the text
// is empty for both precinct kinds.
struct PripadNalezu {
    const char* nazev;
    bool propustitelne, upozorneni, zvlastni;
    const char* text;
};

class TextNalezu : public ::testing::TestWithParam<PripadNalezu> {};

TEST_P(TextNalezu, PodleNalezuAOkrsku) {
    const PripadNalezu& p = GetParam();
    EXPECT_EQ(textNalezu(p.propustitelne, p.upozorneni, p.zvlastni), p.text);
}

// The name generator turns each case's nazev into its test name, so every nazev must be unique and
// consist only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Export, TextNalezu,
    ::testing::Values(
        PripadNalezu{"ObojiObycejny", true, true, false,
                     "Data obsahují PROPUSTITELNÉ CHYBY a UPOZORNĚNÍ.\r\rNa přebíracím místě budete vyzváni k uvedení "
                     "možné příčiny zjištěných chyb a budete podepisovat protokoly."},
        PripadNalezu{"PropustitelneObycejny", true, false, false,
                     "Data obsahují PROPUSTITELNÉ CHYBY.\r\rNa přebíracím místě budete vyzváni k uvedení možné příčiny "
                     "zjištěných chyb a budete podepisovat protokol."},
        PripadNalezu{
            "UpozorneniObycejny", false, true, false,
            "Data obsahují UPOZORNĚNÍ.\r\rNa přebíracím místě budete vyzváni k uvedení možné příčiny zjištěných "
            "chyb a budete podepisovat protokol."},
        PripadNalezu{"ObojiZahranici", true, true, true,
                     "Data obsahují PROPUSTITELNÉ CHYBY a UPOZORNĚNÍ.\r\rZ přebíracího místa můžete být vyzváni k "
                     "ověření údajů a vysvětlení příčiny chyby."},
        PripadNalezu{"PropustitelneZahranici", true, false, true,
                     "Data obsahují PROPUSTITELNÉ CHYBY.\r\rZ přebíracího místa můžete být vyzváni k ověření údajů a "
                     "vysvětlení příčiny chyby."},
        PripadNalezu{"UpozorneniZahranici", false, true, true,
                     "Data obsahují UPOZORNĚNÍ.\r\rZ přebíracího místa můžete být vyzváni k ověření údajů a vysvětlení "
                     "příčiny chyby."},
        PripadNalezu{"BezNalezuNic", false, false, false, ""},
        PripadNalezu{"BezNalezuZahraniciNic", false, false, true, ""}),
    [](const ::testing::TestParamInfo<PripadNalezu>& i) { return std::string(i.param.nazev); });

}  // namespace
}  // namespace vx::test
