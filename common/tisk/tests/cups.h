#pragma once
// Printing through the real CUPS: whether the scheduler runs, where cups-pdf puts the output
// of a job of the queue "PDF" (scripts/setup.sh sets it up), a CUPS side that keeps the job
// numbers it was given, and the lock by which the tests printing there take turns.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/tisk/tiskarna.h"
#include "common/tisk/vxtisk.h"

namespace vx::tisk {

namespace fs = std::filesystem;

inline constexpr const char* kFronta = "PDF";

// The queue "PDF" puts every job into the one folder of its user, where a test looks for what
// it printed and deletes it: tests that print there take turns (ctest -j runs them at once,
// and so may another build on the same machine, and scripts/vecer.sh, which takes the same
// lock with flock). Held from before the first job until the output was read.
inline constexpr const char* kZamekFrontyPdf = "/tmp/vx-fronta-pdf.lock";
class ZamekFrontyPdf {
public:
    ZamekFrontyPdf() : fd_(::open(kZamekFrontyPdf, O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~ZamekFrontyPdf() {
        if (fd_ >= 0) ::close(fd_);
    }
    ZamekFrontyPdf(const ZamekFrontyPdf&) = delete;
    ZamekFrontyPdf& operator=(const ZamekFrontyPdf&) = delete;

private:
    int fd_;
};

// Whether the CUPS scheduler answers; the reason when it does not.
inline std::string cupsNebezi() {
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    if (!p.waitForStarted(5000)) return "příkaz lpstat není k dispozici (balík cups-client)";
    p.waitForFinished(10000);
    const std::string vystup = p.readAllStandardOutput().toStdString();
    if (vystup.find("is running") == std::string::npos)
        return "plánovač CUPS neběží (" + vystup + "); spusťte scripts/setup.sh";
    return {};
}

// The folder where cups-pdf puts its output for this user: "Out" of cups-pdf.conf with
// ${HOME} and ${USER} filled in.
inline std::vector<fs::path> slozkyVystupu() {
    const passwd* pw = getpwuid(getuid());
    const std::string home = pw ? pw->pw_dir : (getenv("HOME") ? getenv("HOME") : "/root");
    const std::string user = pw ? pw->pw_name : "root";
    std::string out = "/var/spool/cups-pdf/${USER}";
    std::ifstream f("/etc/cups/cups-pdf.conf");
    for (std::string r; std::getline(f, r);)
        if (r.rfind("Out ", 0) == 0) out = orez(r.substr(4));
    for (const auto& [co, cim] : {std::pair<std::string, std::string>{"${HOME}", home}, {"${USER}", user}})
        for (auto i = out.find(co); i != std::string::npos; i = out.find(co)) out.replace(i, co.size(), cim);
    return {out, fs::path(home) / "PDF", fs::path("/var/spool/cups-pdf") / user};
}

// The PDF that cups-pdf wrote for job `id` ("TITLE…-job_ID.pdf"); waits for it at most two
// minutes so that a stuck queue fails the test instead of hanging it.
inline fs::path vystupUlohy(int id) {
    const std::string konec = "job_" + std::to_string(id) + ".pdf";
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < limit) {
        for (const fs::path& s : slozkyVystupu()) {
            std::error_code ec;
            for (fs::directory_iterator it(s, ec), e; !ec && it != e; it.increment(ec)) {
                const std::string jmeno = it->path().filename().string();
                if (jmeno.size() >= konec.size() &&
                    jmeno.compare(jmeno.size() - konec.size(), konec.size(), konec) == 0 && it->file_size(ec) > 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let cups-pdf finish writing
                    return it->path();
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return {};
}

// Why the queue "PDF" cannot take jobs here; empty when it can.
inline std::string frontaPdfChybi() {
    const std::string proc = cupsNebezi();
    if (!proc.empty()) return proc;
    const auto fronty = CupsTiskarny().seznam();
    if (std::find(fronty.begin(), fronty.end(), kFronta) == fronty.end())
        return "fronta „PDF“ (cups-pdf) chybí; spusťte scripts/setup.sh";
    return {};
}

// The real CUPS side, keeping the job numbers it was given.
class CupsSZaznamem : public CupsTiskarny {
public:
    VysledekTisku tiskni(const UlohaTisku& u) override {
        const VysledekTisku r = CupsTiskarny::tiskni(u);
        vysledky.push_back(r);
        return r;
    }
    std::vector<VysledekTisku> vysledky;
};

}  // namespace vx::tisk
