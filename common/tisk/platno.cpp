/*
 * Implements the recording canvas: font-height rounding, lookups over a page's recorded commands,
 * and two canvases. ZaznamovePlatno appends each drawing call to the page set by nastavStranku,
 * together with the current Font or Pen. Both canvases pass measuring to their Meridlo.
 */
#include "common/tisk/platno.h"

namespace vx::tisk {

int vyskaPisma(const Pismo& p) {
    // Whole-number rounding, halves away from zero (sizes are whole points).
    const long long citatel = static_cast<long long>(p.velikost) * p.bodyNaPalec;
    // Adding 36 (half of 72) before the truncating division rounds halves away from zero. For
    // example, size 10 at 96 dpi gives 960, and (960 + 36) / 72 = 13.
    const long long q = (citatel >= 0 ? citatel + 36 : citatel - 36) / 72;
    return static_cast<int>(q);
}

std::vector<const PrikazText*> Stranka::texty() const {
    std::vector<const PrikazText*> v;
    for (const auto& p : prikazy)
        if (const auto* t = std::get_if<PrikazText>(&p)) v.push_back(t);
    return v;
}

const PrikazText* Stranka::najdi(std::string_view text) const {
    for (const auto& p : prikazy)
        if (const auto* t = std::get_if<PrikazText>(&p); t && t->text == text) return t;
    return nullptr;
}

void ZaznamovePlatno::TextOut(int x, int y, std::string_view text) {
    // Empty texts are not recorded. Without a page, every command is dropped.
    if (!stranka_ || text.empty()) return;
    // The current Font is stored in the command, so later changes to Font leave recorded texts as
    // they were.
    stranka_->prikazy.emplace_back(PrikazText{x, y, std::string(text), Font});
}

// Empty text measures 0 without asking the Meridlo.
int ZaznamovePlatno::TextWidth(std::string_view text) { return text.empty() ? 0 : meridlo_->sirka(Font, text); }

void ZaznamovePlatno::Line(int x1, int y1, int x2, int y2) {
    if (!stranka_) return;
    stranka_->prikazy.emplace_back(PrikazCara{x1, y1, x2, y2, Pen});
}

void ZaznamovePlatno::Rectangle(int x1, int y1, int x2, int y2) {
    if (!stranka_) return;
    stranka_->prikazy.emplace_back(PrikazObdelnik{x1, y1, x2, y2, Pen});
}

int TMericiPlatno::TextWidth(std::string_view text) { return text.empty() ? 0 : meridlo_->sirka(Font, text); }

}  // namespace vx::tisk
