/*
 * Implements the desktop layer with POSIX calls and the freedesktop conventions. Home and XDG base
 * folders come from the environment with fallbacks, and the desktop folder comes from the last
 * valid XDG_DESKTOP_DIR line of user-dirs.dirs. Shortcut names ending in ".lnk" map to ".desktop"
 * launchers through SouborOdkazu, which existence checks, deletion and reading all use.
 * VytvorOdkaz quotes each Exec argument and then string-escapes the whole value; CtiOdkaz undoes
 * the string escaping, splits Exec back into arguments and cuts every field to kDelkaPoleOdkazu
 * characters.
 */
#include "installer/shell.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "common/chyby_io.h"
#include "common/pady.h"
#include "common/soubory.h"
#include "common/text1250.h"

namespace vx::instalator {

namespace {

std::string malymiAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// HOME wins over the password entry. An empty HOME counts as unset, and with neither available the
// root folder is used.
fs::path domov() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// An XDG base directory from the environment; a relative value is invalid and ignored.
fs::path zakladniSlozka(const char* promenna, const fs::path& vychozi) {
    // Any value not starting with '/' falls back to the default: XDG_DATA_HOME=share gives
    // ~/.local/share.
    if (const char* v = std::getenv(promenna); v && *v == '/') return v;
    return vychozi;
}

// The value of NAME="..." in user-dirs.dirs: "$HOME/..." or an absolute path, with shell
// escapes \" \\ \$ \`; false for anything else.
bool hodnotaUserDirs(std::string_view radek, std::string_view nazev, fs::path& vysledek) {
    while (!radek.empty() && (radek.front() == ' ' || radek.front() == '\t')) radek.remove_prefix(1);
    // The name must be followed directly by '="', so an unquoted value or "XDG_DESKTOP_DIR =" is
    // rejected.
    if (radek.substr(0, nazev.size()) != nazev) return false;
    radek.remove_prefix(nazev.size());
    if (radek.substr(0, 2) != "=\"") return false;
    radek.remove_prefix(2);
    std::string v;
    bool uzavreno = false;
    for (std::size_t i = 0; i < radek.size(); ++i) {
        const char c = radek[i];
        // A backslash copies the next character whatever it is; a lone backslash at the end is
        // kept as itself.
        if (c == '\\' && i + 1 < radek.size()) {
            v += radek[++i];
        } else if (c == '"') {
            uzavreno = true;
            break;
        } else {
            v += c;
        }
    }
    // A value with no closing quote is rejected. Text after the closing quote is ignored.
    if (!uzavreno) return false;
    // $HOME counts only as a whole word: "$HOME/Plocha" gives home/Plocha, "$HOME" and "$HOME/"
    // give the home folder itself, and "$HOMEX" is rejected.
    if (v.rfind("$HOME", 0) == 0 && (v.size() == 5 || v[5] == '/')) {
        fs::path h = domov();
        vysledek = v.size() > 6 ? h / v.substr(6) : h;
        return true;
    }
    if (!v.empty() && v.front() == '/') {
        vysledek = v;
        return true;
    }
    return false;
}

// ---- Desktop entry escaping ----

// General string escaping of a value.
std::string escapujRetezec(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        // Only a leading space becomes \s, so " a b" is written as "\sa b".
        case ' ': out += (i == 0) ? "\\s" : " "; break;
        default: out += c;
        }
    }
    return out;
}

std::string odescapujRetezec(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end is copied as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        switch (c) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        // An unknown escape keeps its backslash, so "\x" stays "\x".
        default: out += '\\'; out += c;
        }
    }
    return out;
}

// One argument of Exec: always in double quotes, with " ` $ \ escaped by a backslash and
// % doubled (field codes). The result still goes through the string escaping.
std::string argumentExec(std::string_view a) {
    std::string out = "\"";
    for (const char c : a) {
        // For a%b"c the output is "a%%b\"c", including the surrounding quotes; rozdelExec reverses
        // both the backslashes and the doubled %.
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    out += '"';
    return out;
}

// Splits the (string-unescaped) Exec value into its arguments.
std::vector<std::string> rozdelExec(std::string_view s, const fs::path& soubor) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i == s.size()) break;
        std::string a;
        bool vUvozovkach = false;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (vUvozovkach) {
                // Inside quotes a backslash takes the next character literally, which undoes
                // argumentExec's escaping.
                if (c == '\\' && i + 1 < s.size()) {
                    a += s[++i];
                } else if (c == '"') {
                    vUvozovkach = false;
                } else if (c == '%' && i + 1 < s.size() && s[i + 1] == '%') {
                    a += '%';
                    ++i;
                } else {
                    a += c;
                }
            } else {
                if (c == ' ') break;
                if (c == '"') {
                    vUvozovkach = true;
                } else if (c == '%' && i + 1 < s.size() && s[i + 1] == '%') {
                    a += '%';
                    ++i;
                } else {
                    a += c;
                }
            }
        }
        // A quote still open at the end of the value is an error, so a half-read argument is never
        // returned.
        if (vUvozovkach) throw ChybaOdkazu("Zástupce „" + soubor.string() + "“ má chybně uzavřené uvozovky v příkazu");
        args.push_back(std::move(a));
    }
    return args;
}

bool jeLnk(const fs::path& p) { return malymiAscii(p.extension().string()) == ".lnk"; }
bool jeDesktop(const fs::path& p) { return malymiAscii(p.extension().string()) == ".desktop"; }

}  // namespace

fs::path SlozkaPlochy() {
    const fs::path config = zakladniSlozka("XDG_CONFIG_HOME", domov() / ".config");
    std::error_code ec;
    // If the file cannot be checked or is not a regular file, the environment variable and the
    // home fallback are used.
    if (fs::is_regular_file(config / "user-dirs.dirs", ec)) {
        try {
            const auto b = nactiSoubor(config / "user-dirs.dirs");
            std::string_view text(reinterpret_cast<const char*>(b.data()), b.size());
            fs::path nalezeno;
            bool ma = false;
            while (!text.empty()) {
                const std::size_t k = text.find('\n');
                const std::string_view radek = text.substr(0, k);
                // Lines are split on LF only; a CR left at a line's end sits after the closing
                // quote and is ignored.
                text = k == std::string_view::npos ? std::string_view() : text.substr(k + 1);
                fs::path p;
                if (hodnotaUserDirs(radek, "XDG_DESKTOP_DIR", p)) {
                    nalezeno = p;  // the last assignment wins, as when the shell reads it
                    ma = true;
                }
            }
            // Only a line that parsed counts. Without one, the lookup falls through to the
            // variable and then to the fallback.
            if (ma) return nalezeno;
        } catch (const ChybaIO&) {
            // unreadable file: fall back as if it were missing
        }
    }
    if (const char* v = std::getenv("XDG_DESKTOP_DIR"); v && *v == '/') return v;
    return domov() / "Desktop";
}

fs::path SlozkaProgramu() { return zakladniSlozka("XDG_DATA_HOME", domov() / ".local" / "share") / "applications"; }

fs::path SouborOdkazu(const fs::path& odkaz) {
    // A ".desktop" name passes through unchanged. Any other extension is replaced, so "X.lnk"
    // becomes "X.desktop" and a name without an extension gains one.
    if (jeDesktop(odkaz)) return odkaz;
    fs::path p = odkaz;
    return p.replace_extension(".desktop");
}

bool VytvorOdkaz(const fs::path& cil, std::string_view argument, const fs::path& odkaz, std::string_view popis) {
    if (!jeLnk(odkaz)) return false;
    const fs::path soubor = SouborOdkazu(odkaz);
    std::string nazev = odkaz.stem().string();
    // The name without its extension becomes the Name that desktops show.
    if (nazev.empty()) nazev = odkaz.filename().string();

    std::string pracovni = cil.parent_path().string();
    // The working folder is the target's folder with a trailing '/': /opt/vx/prog gives /opt/vx/,
    // and a bare "prog" gives "/".
    if (pracovni.empty() || pracovni.back() != '/') pracovni += '/';

    // A field longer than a shortcut keeps would come back cut: such a shortcut is not made.
    for (const auto& [nazevPole, hodnota] : {std::pair<const char*, std::string_view>{"cíl", cil.native()},
                                             {"argument", argument},
                                             {"popis", popis},
                                             {"pracovní adresář", pracovni}})
        if (delkaZnaku(hodnota) > kDelkaPoleOdkazu)
            throw ChybaIO(soubor, std::string("zástupce nelze vytvořit: ") + nazevPole + " má víc než " +
                                      std::to_string(kDelkaPoleOdkazu) + " znaků");

    // Each part is quoted first and the whole value is string-escaped when written, the order that
    // CtiOdkaz undoes in reverse.
    std::string exec = argumentExec(cil.string());
    if (!argument.empty()) exec += " " + argumentExec(argument);

    std::string t = "[Desktop Entry]\n";
    t += "Type=Application\n";
    t += "Version=1.0\n";
    t += "Name=" + escapujRetezec(nazev) + "\n";
    if (!popis.empty()) t += "Comment=" + escapujRetezec(popis) + "\n";
    t += "Exec=" + escapujRetezec(exec) + "\n";
    t += "Path=" + escapujRetezec(pracovni) + "\n";
    t += "Terminal=false\n";

    if (soubor.has_parent_path()) vytvorSlozky(soubor.parent_path());
    // Desktops start only launchers that are executable.
    zapisBezpecne(soubor, t, kPravaProgramu);
    return true;
}

TShellLinkInfo CtiOdkaz(const fs::path& odkaz) {
    const fs::path soubor = SouborOdkazu(odkaz);
    const auto b = nactiSoubor(soubor);
    std::string_view text(reinterpret_cast<const char*>(b.data()), b.size());

    TShellLinkInfo info;
    // skupina says whether the current group is [Desktop Entry]; keys in any other group are
    // skipped. maSkupinu records that the group appeared at all.
    bool skupina = false, maSkupinu = false, maExec = false;
    std::string exec;
    while (!text.empty()) {
        const std::size_t k = text.find('\n');
        std::string_view radek = text.substr(0, k);
        text = k == std::string_view::npos ? std::string_view() : text.substr(k + 1);
        // CR LF line ends are accepted as well as LF.
        if (!radek.empty() && radek.back() == '\r') radek.remove_suffix(1);
        if (radek.empty() || radek.front() == '#') continue;
        if (radek.front() == '[') {
            skupina = radek == "[Desktop Entry]";
            maSkupinu = maSkupinu || skupina;
            continue;
        }
        if (!skupina) continue;
        const std::size_t r = radek.find('=');
        if (r == std::string_view::npos) continue;
        std::string_view klic = radek.substr(0, r);
        while (!klic.empty() && klic.back() == ' ') klic.remove_suffix(1);
        std::string_view hodnota = radek.substr(r + 1);
        while (!hodnota.empty() && hodnota.front() == ' ') hodnota.remove_prefix(1);
        const std::string v = odescapujRetezec(hodnota);
        // If a key repeats, the last value wins.
        if (klic == "Exec") {
            exec = v;
            maExec = true;
        } else if (klic == "Path") {
            info.WorkingDirectory = v;
        } else if (klic == "Comment") {
            info.Description = v;
        } else if (klic == "Icon") {
            info.IconLocation = v;
        }
    }
    if (!maSkupinu || !maExec) throw ChybaOdkazu("Soubor „" + soubor.string() + "“ není zástupcem programu");
    const std::vector<std::string> args = rozdelExec(exec, soubor);
    if (args.empty()) throw ChybaOdkazu("Zástupce „" + soubor.string() + "“ neuvádí spouštěný program");
    info.PathName = args[0];
    // Arguments after the first are joined with single spaces and without quotes.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (i > 1) info.Arguments += ' ';
        info.Arguments += args[i];
    }
    // Each text field is read into a buffer of 260 characters.
    for (std::string* pole :
         {&info.PathName, &info.Arguments, &info.Description, &info.WorkingDirectory, &info.IconLocation})
        *pole = prvnichZnaku(*pole, kDelkaPoleOdkazu);
    return info;
}

bool ExistujeOdkaz(const fs::path& odkaz) {
    std::error_code ec;
    // symlink_status makes a dangling symbolic link count as existing; an error counts as absent.
    return fs::exists(fs::symlink_status(SouborOdkazu(odkaz), ec));
}

bool SmazOdkaz(const fs::path& odkaz) { return smazPokudJe(SouborOdkazu(odkaz)); }

std::vector<std::string> OdkazyVeSlozce(const fs::path& slozka) {
    std::vector<std::string> v;
    std::error_code ec;
    // A folder that cannot be listed, or an error part-way through, returns whatever was collected
    // up to that point.
    for (fs::directory_iterator it(slozka, ec), konec; !ec && it != konec; it.increment(ec)) {
        std::error_code ec2;
        // An entry whose type cannot be read is skipped. Only regular files ending in ".desktop",
        // in any case, are reported, and they are reported under their ".lnk" names.
        if (!it->is_regular_file(ec2) || !jeDesktop(it->path())) continue;
        v.push_back(it->path().stem().string() + ".lnk");
    }
    // The names are sorted by bytes, not by locale.
    std::sort(v.begin(), v.end());
    return v;
}

void SmazAdresar(const fs::path& cesta) { smazStrom(cesta); }

}  // namespace vx::instalator
