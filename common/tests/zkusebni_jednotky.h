#pragma once
// A drive layer for window tests: the media the test lists, and removals answered as the test
// says and recorded.
#include <sys/stat.h>

#include <vector>

#include "common/jednotky.h"

namespace vx::test {

class FalesneJednotky : public Jednotky {
public:
    std::vector<TZarExp> NactiZarizeni() override {
        ++nacteni;
        return media;
    }
    bool OdeberJednotku(const TZarExp& z) override {
        odebrane.push_back(z.Koren);
        if (odpovedi.empty()) return true;
        const int o = odpovedi.front();
        odpovedi.erase(odpovedi.begin());
        if (o < 0) throw ChybaJednotky("Disk „" + z.Koren.string() + "“ nelze odpojit (přístup byl odepřen).");
        return o == 1;
    }
    std::vector<TZarExp> media;
    std::vector<int> odpovedi;  // 1 removed, 0 refused, -1 system error; removed when empty
    std::vector<std::filesystem::path> odebrane;
    int nacteni = 0;
};

// A medium mounted on `koren` (an existing folder stands in for it).
inline TZarExp medium(const std::string& pozice, const std::filesystem::path& koren,
                      std::int64_t size = 8'000'000'000) {
    struct stat st {};
    TZarExp z;
    z.Pozice = pozice;
    z.Koren = koren;
    z.Zarizeni = "/dev/sdz1";
    z.IdSvazku = ::stat(koren.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_dev) : 0;
    z.Size = size;
    z.Free = size > 0 ? size / 2 : -1;
    return z;
}

}  // namespace vx::test
