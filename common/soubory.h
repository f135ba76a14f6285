#pragma once
// File helpers: names looked up case-insensitively, whole-file reads, files of fixed-size
// records, and every write of both programs.
//
// A file that is to stay comes to its final name one way only (NovySoubor): it is written
// beside its target under a temporary name of our own ("NAME.novy-XXXXXX"), gets its
// permissions, is flushed to the disk, renamed over the target, and the folder is flushed.
// Killed or cut off from power at any moment, the target is the old file or the new one,
// whole. A folder is flushed after every creation, rename and deletion in it. A temporary
// file of our naming that a killed program left behind is removed by the next write into its
// folder. All changes go through the calls of common/pady.h, which the crash test watches.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

namespace fs = std::filesystem;

// The entry of `adresar` whose name equals `jmeno` ignoring case (ASCII and Czech letters);
// when there is none (or the folder does not exist), adresar / jmeno with the spelling given.
fs::path najdi(const fs::path& adresar, std::string_view jmeno);
// Whether such an entry exists (any type).
bool existuje(const fs::path& adresar, std::string_view jmeno);

// Whole file; ChybaIO when it cannot be opened or read.
std::vector<std::uint8_t> nactiSoubor(const fs::path& soubor);

// The permissions of the files the programs write, and of the programs they install.
inline constexpr mode_t kPravaSouboru = 0644;
inline constexpr mode_t kPravaProgramu = 0755;

// How long a write waits for the disk.
enum class Trvalost {
    Uplna,      // the file is flushed before its rename, the folder after it
    BezSlozky,  // the file is flushed; the caller flushes the folder after a batch of copies
    Zadna,      // neither: copies into a working folder, worth nothing after a crash anyway
};

// A file written beside its target and put in its place whole (see above). Failures throw
// ChybaIO naming the target (with the errno value); the temporary file is then removed, and
// so is one never put in place.
class NovySoubor {
public:
    // Creates the temporary file beside `cil`, first removing temporaries of our naming that
    // no living program holds in that folder. `medium`: the words of steps and failures speak
    // of a removable medium, not of the disk.
    explicit NovySoubor(fs::path cil, bool medium = false);
    ~NovySoubor();
    NovySoubor(const NovySoubor&) = delete;
    NovySoubor& operator=(const NovySoubor&) = delete;

    int fd() const { return fd_; }
    const fs::path& cil() const { return cil_; }
    const fs::path& docasny() const { return docasny_; }

    void zapis(std::span<const std::uint8_t> data);
    // Sets the permissions (a medium that cannot store permissions keeps its own) and flushes
    // the file to the disk (not with Trvalost::Zadna).
    void naDisk(mode_t prava = kPravaSouboru, Trvalost trvalost = Trvalost::Uplna);
    // Renames it over the target and flushes the folder (only with Trvalost::Uplna).
    // `predPrejmenovanim` runs just before the rename (tests die there). From then on it is
    // the target, kept whatever follows.
    void naMisto(const std::function<void()>& predPrejmenovanim = {}, Trvalost trvalost = Trvalost::Uplna);

private:
    fs::path cil_;
    fs::path docasny_;
    bool medium_;
    int fd_ = -1;
    bool naMiste_ = false;
};

// A crash-safe rewrite through NovySoubor. ChybaIO on failure (the old file stays).
// `predPrejmenovanim` is called after the flush, before the rename (tests use it to die there).
void zapisBezpecne(const fs::path& soubor, std::span<const std::uint8_t> obsah,
                   const std::function<void()>& predPrejmenovanim = {}, mode_t prava = kPravaSouboru);
// The same for a text (its bytes as they stand).
void zapisBezpecne(const fs::path& soubor, std::string_view obsah, mode_t prava = kPravaSouboru);

// Copies a file over the target through NovySoubor, with the source's permission bits, or
// `prava` when given. ChybaIO naming the target and the source on failure (the target is
// then as it was); a file is never copied onto itself or onto a folder.
void kopirujSoubor(const fs::path& z, const fs::path& na, mode_t prava = 0, Trvalost trvalost = Trvalost::Uplna);

// The copy of a file written and flushed (as `trvalost` says) under its temporary name beside
// the target, not yet in its place: the first half of kopirujSoubor, for batches of copies
// (DavkaZapisu, pady.h). Fails as kopirujSoubor.
std::unique_ptr<NovySoubor> pripravKopii(const fs::path& z, const fs::path& na, mode_t prava = 0,
                                         Trvalost trvalost = Trvalost::Uplna);

// Creates a folder with its missing parents (nothing when it exists), flushing the parent of
// each folder it creates (with Trvalost::Uplna; otherwise the caller flushes them). Returns
// the folders it created, outermost first. ChybaIO on failure.
std::vector<fs::path> vytvorSlozky(const fs::path& slozka, Trvalost trvalost = Trvalost::Uplna);
// Renames a file or a folder, replacing a file of the target's name in one step, and flushes
// both folders. ChybaIO naming the file on failure (nothing changed then).
void prejmenuj(const fs::path& z, const fs::path& na);

// Appends bytes at the end of a file of records of `velikostZaznamu` bytes (created when
// missing), flushed, and the folder flushed when the file is new. A tail shorter than a record
// (an append the power cut off) is cut off first, so that records stay whole. ChybaIO on failure.
void pripoj(const fs::path& soubor, std::span<const std::uint8_t> obsah, std::size_t velikostZaznamu = 1);

// Deletes a file when present and flushes its folder; returns whether something was deleted.
// Failures are ignored.
bool smazPokudJe(const fs::path& soubor);
// Deletes a folder with everything in it, or a file (a symbolic link is removed as a link,
// never followed, neither inside the tree nor as the path itself), and flushes the folder that
// held it, and every folder that could not be removed whole. Failures are ignored; a path
// that does not exist is nothing to do.
void smazStrom(const fs::path& cesta);
// Removes a folder when it is empty and flushes the folder that held it; whether it went.
bool smazPrazdnouSlozku(const fs::path& slozka);
// Flushes a folder to the disk. ChybaIO when the medium reports a failure (a medium that
// cannot flush folders at all is no failure).
void synchronizujSlozku(const fs::path& slozka);

// Intermediates (the sealing's "data.temp" and "data.comp", the working folder's lists):
// written anew and deleted without waiting for the disk; what a crash leaves of them is never
// read, since each use writes them again.
void zapisMezisoubor(const fs::path& soubor, std::span<const std::uint8_t> obsah);
bool smazMezisoubor(const fs::path& soubor);

// Sets the permissions of a file and flushes it. ChybaIO on failure; a medium that cannot
// store permissions is no failure.
void nastavPrava(const fs::path& soubor, mode_t prava);

// ---- Our temporary files ----

// Whether a name is that of a temporary file of ours: "NAME.novy-" and six letters or digits.
bool jeDocasny(std::string_view jmeno);
// Removes from a folder the temporary files of ours that no living program holds (one being
// written is locked by its writer), and flushes the folder when it removed any. Returns how
// many went. Failures are ignored.
std::size_t uklidDocasne(const fs::path& slozka);

// ---- What an installation adds ----

// What the helpers add while a record is kept: a file or folder that did not exist (`puvodni`
// empty), or a folder moved here from `puvodni`.
struct Pridano {
    fs::path cesta;
    fs::path puvodni;
};
// Keeps the record in `kam` while it lives (one record at a time).
class ZaznamPridaneho {
public:
    explicit ZaznamPridaneho(std::vector<Pridano>& kam);
    ~ZaznamPridaneho();
    ZaznamPridaneho(const ZaznamPridaneho&) = delete;
    ZaznamPridaneho& operator=(const ZaznamPridaneho&) = delete;

private:
    std::vector<Pridano>* predchozi_;
};
// Takes back what was recorded, newest first: a moved folder gets its old name back, anything
// new is deleted (a folder with everything in it). Failures are ignored; the record is emptied.
void vratPridane(std::vector<Pridano>& pridane);

// A file of fixed-size records read whole. The record count is size / recordSize (a tail
// shorter than one record is not a record).
class SouborZaznamu {
public:
    SouborZaznamu(const fs::path& soubor, std::size_t velikostZaznamu);
    std::size_t pocet() const { return pocet_; }
    // Record i; ChybaIO ("čtení za koncem souboru") when i >= pocet().
    std::span<const std::uint8_t> zaznam(std::size_t i) const;
    const fs::path& cesta() const { return cesta_; }

private:
    fs::path cesta_;
    std::size_t velikost_;
    std::size_t pocet_;
    std::vector<std::uint8_t> data_;
};

}  // namespace vx
