/*
 * Builds UTF-8 code-list text for tests: a SEZNAM root, one R element per row, and inside it one
 * element per name–value pair in the given order. zapisSeznam writes that text to a file with
 * zapisText.
 */
#pragma once
// Building small code-list documents for the tests.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/tests/pomocne_testu.h"

namespace vx::test {

using Radek = std::vector<std::pair<std::string, std::string>>;

// A list document in UTF-8: <SEZNAM><R>...</R>...</SEZNAM>.
inline std::string seznamXml(const std::vector<Radek>& radky) {
    std::string t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SEZNAM>\n";
    for (const auto& r : radky) {
        t += "  <R>";
        // Names and values go in unescaped, so any markup in a value reaches the document as it
        // is.
        for (const auto& [n, v] : r) t += "<" + n + ">" + v + "</" + n + ">";
        t += "</R>\n";
    }
    return t + "</SEZNAM>\n";
}

inline void zapisSeznam(const std::filesystem::path& p, const std::vector<Radek>& radky) {
    zapisText(p, seznamXml(radky));
}

}  // namespace vx::test
