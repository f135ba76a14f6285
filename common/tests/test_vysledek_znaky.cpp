// The result line is printable ASCII: a text field holding any other byte (a windows-1250
// letter, a control character) is refused as a damaged line, because the writer would save
// it back as "?" and the record would change without anyone touching it.
#include <gtest/gtest.h>

#include <string>

#include "common/vysledek.h"

namespace vx::test {
namespace {

struct ZnakVTextu {
    std::string nazev;
    int pozice;        // position in the line, from 1
    std::string pole;  // field the message names
    char znak;
};

class RadekSCizimZnakem : public ::testing::TestWithParam<ZnakVTextu> {};

TEST_P(RadekSCizimZnakem, SeOdmitneSNazvemPoleAPozice) {
    const ZnakVTextu& z = GetParam();
    TVysledek v;
    v.Verze = 1;
    std::string radek = radekVysledku(v);
    radek[static_cast<std::size_t>(z.pozice - 1)] = z.znak;
    try {
        ctiRadekVysledku(radek);
        ADD_FAILURE() << "řádek se znakem " << static_cast<int>(static_cast<unsigned char>(z.znak)) << " přijat";
    } catch (const ChybaRadku& e) {
        const std::string zprava = e.what();
        EXPECT_NE(zprava.find(z.pole), std::string::npos) << zprava;
        EXPECT_NE(zprava.find("pozici " + std::to_string(z.pozice)), std::string::npos) << zprava;
    }
}

INSTANTIATE_TEST_SUITE_P(Texty, RadekSCizimZnakem,
                         ::testing::Values(ZnakVTextu{"CeskePismenoVSeznamuChyb", 195, "SeznamChyb", '\xE1'},
                                           ZnakVTextu{"BajtBezZnakuVSeznamuChyb", 146, "SeznamChyb", '\x9D'},
                                           ZnakVTextu{"TabulatorVDatu", 197, "DatumVypoctu", '\t'},
                                           ZnakVTextu{"NulovyBajtVCase", 209, "CasVypoctu", '\0'},
                                           ZnakVTextu{"DelVRezerve", 230, "Rezerva226", '\x7F'}),
                         [](const ::testing::TestParamInfo<ZnakVTextu>& i) { return i.param.nazev; });

TEST(RadekVysledku, TisknutelneZnakyVTextechProjdouTamAZpet) {
    TVysledek v;
    v.Verze = 1;
    v.SeznamChyb = " ~!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}";
    v.Rezerva226 = "Az 09 ~";
    const TVysledek nacteny = ctiRadekVysledku(radekVysledku(v));
    EXPECT_EQ(radekVysledku(nacteny), radekVysledku(v));
    EXPECT_EQ(ctiRadekVysledku(radekVysledku(nacteny)), nacteny);
}

}  // namespace
}  // namespace vx::test
