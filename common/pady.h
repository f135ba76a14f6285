#pragma once
// Crash test mode, and the calls through which every change on disk goes.
//
// Every step that changes a file or a folder on disk (a temporary file written, flushed,
// renamed into place, a folder flushed, a file deleted, copied, appended to, a folder created
// or moved) calls krokZapisu. The environment variable VX_PAD, read once at start, decides
// what happens there:
//   unset or empty  nothing;
//   a number n > 0  the process kills itself with SIGKILL at its n-th step, counted from
//                   its start, after naming the step on standard error (what the system has
//                   in its cache survives, as after a crash of the program);
//   "vypadek:n"     a power cut at the n-th step: everything not yet on the disk for sure is
//                   taken back first (see below), then the process is killed as above;
//   "vypadek:konec" a power cut right after the process ends by itself: what it left must
//                   be on the disk already;
//   "seznam"        every step is listed on standard error as it passes, numbered, so that
//                   a test knows how many steps an operation has and which they are.
// The lines on standard error read "vx-pad N: WHAT FILE" (and " – SIGKILL" at the kill).
//
// The power cut. The calls of namespace `disk` below do the system call and, in the crash
// test mode, keep what it changed: per file what its last flush put on the disk (its length
// and permissions), per folder which creations, renames and deletions its last flush put
// there. At the power cut every change of a folder made after its last flush is taken back,
// newest first (a created file or folder goes, a renamed one gets its old name back and what
// it replaced returns, a deleted one returns), and every file keeps of its content only what
// its last flush wrote, plus a random part of the rest. A rename counts as done when the
// folder it renamed into was flushed after it. The files and folders as the operation found
// them count as being on the disk.
//
// Writes that do not go through these calls cannot be taken back, so the crash test mode
// also looks for them: a folder the calls changed whose entries differ from what they did,
// or a file there changed since the start that they did not touch, is reported on standard
// error as "vx-pad: zápis mimo pomocníky: …" (at the kill, and at the end of a listing run).
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr const char* kPromennaPadu = "VX_PAD";
inline constexpr std::string_view kPredponaKrokuPadu = "vx-pad ";
inline constexpr std::string_view kPredponaVypadku = "vypadek:";
inline constexpr std::string_view kVypadekNaKonci = "vypadek:konec";
inline constexpr std::string_view kZapisMimoPomocniky = "vx-pad: zápis mimo pomocníky: ";
inline constexpr std::string_view kHlaseniVypadku = "vx-pad: výpadek proudu: ";

namespace pad {
// VX_PAD is set: steps are counted and the calls below keep what they change.
extern const bool zapnuto;
void krok(std::string_view co, const std::filesystem::path& soubor);
}  // namespace pad

inline void krokZapisu(std::string_view co, const std::filesystem::path& soubor = {}) {
    if (pad::zapnuto) pad::krok(co, soubor);
}

// The system calls that change the disk. Each behaves as the call it names (the result and
// errno as that call gives them); `slozka` is a descriptor of the folder that holds `cesta`,
// or AT_FDCWD to use `cesta` as it stands. The full path always names the file for the crash
// test mode. With the mode off each costs one test more than the call itself.
namespace disk {
namespace fs = std::filesystem;

// mkstemp: a new file of the name `vzor` (its XXXXXX filled in), open for reading and writing.
int vytvorDocasny(std::string& vzor);
// openat with O_CREAT | O_EXCL added to `priznaky`: a new file, open.
int vytvor(int slozka, const fs::path& cesta, int priznaky, mode_t prava);
// open for appending, creating the file when missing.
int otevriKPripojeni(const fs::path& cesta);
// ftruncate of a file open for writing (its content is on the disk no further than that).
int zkrat(int fd, off_t delka);
// fchmod of the file open as `fd` (its name `cesta`).
int nastavPrava(int fd, const fs::path& cesta, mode_t prava);
// fsync of a file: its content and permissions are on the disk.
int naDisk(int fd);
// fsync of a folder: the changes of its entries are on the disk.
int slozkaNaDisk(const fs::path& slozka);
int prejmenuj(const fs::path& z, const fs::path& na);
int smaz(int slozka, const fs::path& cesta);
int vytvorSlozku(int slozka, const fs::path& cesta, mode_t prava);
int smazSlozku(int slozka, const fs::path& cesta);
}  // namespace disk

class NovySoubor;

// Several files written at once, into one folder or a tree of them, with one flush per folder
// rather than one per file. Each file is written beside its target under a temporary name and
// flushed as it is added; dokonci() renames them into place in the order they were added
// (deleting, in its turn, what was given to delete), then flushes every folder the batch
// changed once, the deepest first, so that a folder is on the disk before the folder that
// holds it. Until that flush a power cut may take back any of the renames and leave each
// target its old file or the new one, whole, as it may for a single write before its folder
// is flushed. Every step is one of those of a single write, so the crash test mode counts and
// stops at them the same way. A batch that ends without dokonci() (a failure on the way)
// removes its temporaries; what dokonci() had put in place before a failure stays.
// Failures throw ChybaIO as the single writes do.
class DavkaZapisu {
public:
    DavkaZapisu();
    ~DavkaZapisu();
    DavkaZapisu(const DavkaZapisu&) = delete;
    DavkaZapisu& operator=(const DavkaZapisu&) = delete;

    // A file of this content (as zapisBezpecne).
    void zapis(const std::filesystem::path& cil, std::span<const std::uint8_t> obsah, mode_t prava = 0644);
    // A copy of a file (as kopirujSoubor: the source's permission bits, or `prava`).
    void kopiruj(const std::filesystem::path& z, const std::filesystem::path& na, mode_t prava = 0);
    // A folder tree copied into another, replacing files of the same name (found without regard
    // to case); symbolic links are neither followed nor copied. Missing folders are created at
    // once, and their creation is flushed with the batch.
    void kopirujStrom(const std::filesystem::path& z, const std::filesystem::path& na);
    // A folder with its missing parents, created at once, flushed with the batch.
    void vytvorSlozky(const std::filesystem::path& slozka);
    // A file deleted by dokonci() after the renames added before it (nothing when it is missing).
    void smaz(const std::filesystem::path& soubor);
    // Renames and deletions in order, then the flush of each changed folder. A batch is done once.
    void dokonci();

private:
    struct Krok {
        std::unique_ptr<NovySoubor> soubor;  // a file to rename into place, or
        std::filesystem::path smazat;        // a file to delete
    };
    std::vector<Krok> kroky_;
    std::set<std::filesystem::path> slozky_;  // folders changed, to be flushed
};

}  // namespace vx
