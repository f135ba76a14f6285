/*
 * Matches file names against masks, with "?" taking one whole UTF-8 character and ASCII letters
 * compared without case, and picks the matching regular file of a folder that sorts first by its
 * lower-cased name.
 */
#include "installer/maska.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vx::instalator {

namespace {

// Only ASCII letters are folded; the bytes of a multi-byte UTF-8 letter stay as they are, so "Č"
// and "č" do not match each other.
char male(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string malymi(std::string_view s) {
    std::string v(s);
    std::transform(v.begin(), v.end(), v.begin(), male);
    return v;
}

// Length of the UTF-8 sequence that starts with the byte c (1 for stray bytes).
std::size_t delkaZnaku(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

bool odpovidaMasce(std::string_view jmeno, std::string_view maska) {
    // Iterative matching with one backtrack point for the last "*".
    std::size_t j = 0, m = 0;
    // hvezdaM is npos until a "*" is seen; hvezdaJ is where in the name that star's run currently
    // ends.
    std::size_t hvezdaM = std::string_view::npos, hvezdaJ = 0;
    while (j < jmeno.size()) {
        if (m < maska.size() && maska[m] == '*') {
            hvezdaM = m++;
            hvezdaJ = j;
        } else if (m < maska.size() && maska[m] == '?') {
            // The clamp keeps a UTF-8 sequence cut short at the end of the name from moving j past
            // it.
            j += std::min(delkaZnaku(static_cast<unsigned char>(jmeno[j])), jmeno.size() - j);
            ++m;
        } else if (m < maska.size() && male(maska[m]) == male(jmeno[j])) {
            ++j;
            ++m;
        } else if (hvezdaM != std::string_view::npos) {
            m = hvezdaM + 1;
            hvezdaJ += delkaZnaku(static_cast<unsigned char>(jmeno[hvezdaJ]));
            j = std::min(hvezdaJ, jmeno.size());
        } else {
            return false;
        }
    }
    while (m < maska.size() && maska[m] == '*') ++m;
    return m == maska.size();
}

std::optional<fs::path> najdiPrvni(const fs::path& adresar, std::string_view maska) {
    std::vector<fs::path> nalezene;
    std::error_code ec;
    // A read error silently ends the scan, keeping what was found so far.
    for (fs::directory_iterator it(adresar, ec), konec; !ec && it != konec; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) continue;
        if (odpovidaMasce(it->path().filename().string(), maska)) nalezene.push_back(it->path());
    }
    if (nalezene.empty()) return std::nullopt;
    return *std::min_element(nalezene.begin(), nalezene.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = malymi(a.filename().string()), y = malymi(b.filename().string());
        // Names equal without case are ordered by their bytes, so the choice does not depend on
        // the folder's listing order.
        return x != y ? x < y : a.filename().string() < b.filename().string();
    });
}

}  // namespace vx::instalator
