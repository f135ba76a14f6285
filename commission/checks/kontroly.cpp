/*
 * Runs the precinct checks on a loaded result and records each failure in two places. Each failing
 * check appends its two-digit code to SeznamChyb and sets one of three flags, and ProvedKontroly
 * also adds a numbered entry to the error protocol. A KontrolaNN returns true when it passes.
 * Variants taking `tiche` can skip the recording, and those taking `hodnota` also hand back the
 * recomputed derived value. ProvedKontroly resets the flags, list and protocol first, so each run
 * reflects only the current data.
 */
#include "commission/checks/kontroly.h"

#include <cmath>

namespace vx {

namespace {

// SeznamChyb holds at most 25 two-character codes; a code beyond that is cut off, but its flags
// are still set.
constexpr std::size_t kMaxDelkaSeznamuChyb = 50;
// Code lists read in two-character steps by naLichemMiste: 05 to 11 set JsouPropustitelne, 91 to
// 98 set JsouUpozorneni.
constexpr std::string_view kPropustitelne = "05060708091011";
constexpr std::string_view kUpozorneni = "9192939495969798";
constexpr std::string_view kObecZahranici = "999997";

// Whether the first occurrence of `c` in `text` starts at an odd position counted from 1
// (an even offset counted from 0). Codes are written two characters each, so this tells a
// code in the list from the digits of two neighbouring codes.
bool naLichemMiste(std::string_view text, std::string_view c) {
    // Example: in "050607", "06" is first found at offset 2 and counts as a code, while "60" is
    // first found at offset 3 and does not.
    const auto pos = text.find(c);
    return pos != std::string_view::npos && pos % 2 == 0;
}

// A failed check: note its code unless quiet.
bool neproslo(TZaznamyOkrsku& k, bool tiche, std::string_view c) {
    if (!tiche) ZaznamenejChybu(k, c);
    // Always false, so a check can be written as `condition || neproslo(...)`.
    return false;
}

bool neproslo(TZaznamyOkrsku& k, std::string_view c) { return neproslo(k, false, c); }

std::string textObce(const TZaznamyOkrsku& k) { return std::to_string(k.Vysledek.Obec); }

// Votes of candidate 1 .. 20; std::out_of_range for another number.
std::int32_t hlasy(const TZaznamyOkrsku& k, int kand) {
    return k.Vysledek.Hlasy.at(static_cast<std::size_t>(kand - 1));
}

bool jeKolo2(const TZaznamyOkrsku& k) { return k.Stanice.Kolo == KoloVoleb::Druhe; }

// Strips leading and trailing bytes up to the blank, control characters included; the result views
// the caller's string and must not outlive it.
std::string_view orizni(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

std::int64_t soucetHlasu(const TZaznamyOkrsku& k) {
    // Summed in 64 bits so twenty 32-bit counts cannot overflow before the comparison with
    // PlatneHlasy.
    std::int64_t s = 0;
    for (const auto h : k.Vysledek.Hlasy) s += h;
    return s;
}

// Votes for a candidate who does not stand: each such candidate notes `c`.
bool hlasyJenProKandidujici(TZaznamyOkrsku& k, std::string_view c) {
    bool ok = true;
    for (int kand = 1; kand <= kPocetKandidatu; ++kand)
        if (hlasy(k, kand) > 0 && !kandidujeKandidat(k, kand)) ok = neproslo(k, c);
    return ok;
}

}  // namespace

TZaznamyOkrsku::TZaznamyOkrsku() {
    // Every slot starts with a dashed name, which kandidujeKandidat reads as not standing, so a
    // slot that is never filled counts as empty.
    for (auto& kand : Kandidati) kand = TKandidat{"--", std::string(15, '-'), std::string(20, '-')};
}

void ZaznamenejChybu(TZaznamyOkrsku& k, std::string_view c) {
    auto& seznam = k.Vysledek.SeznamChyb;
    // A code already present at a code boundary is not appended again, but the flags below are set
    // anyway.
    if (!naLichemMiste(seznam, c)) {
        seznam += c;
        if (seznam.size() > kMaxDelkaSeznamuChyb) seznam.resize(kMaxDelkaSeznamuChyb);
    }
    const bool upozorneni = naLichemMiste(kUpozorneni, c);
    // kPropustitelne is tested before kUpozorneni: "07" sets JsouPropustitelne, "92"
    // JsouUpozorneni, "14" JsouChyby.
    if (naLichemMiste(kPropustitelne, c))
        k.JsouPropustitelne = true;
    else if (upozorneni)
        k.JsouUpozorneni = true;
    else
        k.JsouChyby = true;
    // Set to 1 for every non-warning code and never cleared here; only ProvedKontroly with
    // DuvodKontrol::Kontroly resets it.
    if (!upozorneni) k.Vysledek.ChybaZjistena = 1;
}

bool kandidujeKandidat(const TZaznamyOkrsku& k, int kand) {
    const auto& jmeno = k.Kandidati.at(static_cast<std::size_t>(kand - 1)).Jmeno;
    // Only a name starting with '-' marks an empty slot; an empty name counts as standing. kand is
    // 1-based and at() throws outside the array.
    return jmeno.empty() || jmeno.front() != '-';
}

std::string parametrKandidata(int kand) { return "(kand. č. " + std::to_string(kand) + ")"; }

bool Kontrola01(TZaznamyOkrsku& k, bool tiche) { return JeObec(k.Adr, textObce(k)) || neproslo(k, tiche, "01"); }

bool Kontrola02(TZaznamyOkrsku& k, bool tiche) {
    std::string obec = textObce(k);
    // The code list is searched by at most six characters of the municipality number.
    if (obec.size() > 6) obec.resize(6);
    bool ok;
    // Special precincts are checked against their own list; the names it fills in are not used.
    if (jeZvlastniOkrsek(k.Stanice)) {
        TObec nazvy;
        ok = JeZvlastniOkrsek(k.Adr, obec, k.Vysledek.Okrsek, nazvy);
    } else {
        ok = JeOkrsek(k.Adr, obec, k.Vysledek.Okrsek);
    }
    return ok || neproslo(k, tiche, "02");
}

bool Kontrola03(TZaznamyOkrsku& k, bool tiche, std::int64_t& hodnota) {
    // hodnota receives the recomputed value whether or not the check passes, so the caller can
    // show the expected number.
    hodnota = SpoctiT1KC1(k.Vysledek);
    return k.Vysledek.T1KC_1 == hodnota || neproslo(k, tiche, "03");
}

bool Kontrola03(TZaznamyOkrsku& k, bool tiche) {
    std::int64_t h;
    return Kontrola03(k, tiche, h);
}

bool Kontrola04(TZaznamyOkrsku& k, bool tiche) {
    return k.Vysledek.Kolo == cisloKola(k.Stanice.Kolo) || neproslo(k, tiche, "04");
}

bool Kontrola05(TZaznamyOkrsku& k, bool tiche) { return k.Vysledek.ZapsOsoby > 0 || neproslo(k, tiche, "05"); }

bool Kontrola06(TZaznamyOkrsku& k, bool tiche) {
    const auto& v = k.Vysledek;
    // Passes unless there are registered voters but no envelopes issued; checks 08 and 10 apply
    // the same rule one step further down.
    return !(v.ZapsOsoby > 0 && v.VydObalky == 0) || neproslo(k, tiche, "06");
}

bool Kontrola07(TZaznamyOkrsku& k, bool tiche) {
    return !(k.Vysledek.VydObalky > k.Vysledek.ZapsOsoby) || neproslo(k, tiche, "07");
}

bool Kontrola08(TZaznamyOkrsku& k, bool tiche) {
    const auto& v = k.Vysledek;
    return !(v.VydObalky > 0 && v.OdevzdObalky == 0) || neproslo(k, tiche, "08");
}

bool Kontrola09(TZaznamyOkrsku& k, bool tiche) {
    return !(k.Vysledek.OdevzdObalky > k.Vysledek.VydObalky) || neproslo(k, tiche, "09");
}

bool Kontrola10(TZaznamyOkrsku& k, bool tiche) {
    const auto& v = k.Vysledek;
    return !(v.OdevzdObalky > 0 && v.PlatneHlasy == 0) || neproslo(k, tiche, "10");
}

bool Kontrola11(TZaznamyOkrsku& k, bool tiche) {
    return !(k.Vysledek.PlatneHlasy > k.Vysledek.OdevzdObalky) || neproslo(k, tiche, "11");
}

bool Kontrola12(TZaznamyOkrsku& k, bool tiche, std::int64_t& hodnota) {
    const auto& v = k.Vysledek;
    hodnota = SpoctiT1KC2(v);
    return v.T1KC_2 == hodnota || neproslo(k, tiche, "12");
}

bool Kontrola12(TZaznamyOkrsku& k, bool tiche) {
    std::int64_t h;
    return Kontrola12(k, tiche, h);
}

bool Kontrola13(TZaznamyOkrsku& k, int kand) { return !(hlasy(k, kand) > k.Vysledek.PlatneHlasy) || neproslo(k, "13"); }

bool Kontrola14(TZaznamyOkrsku& k) { return soucetHlasu(k) == k.Vysledek.PlatneHlasy || neproslo(k, "14"); }

bool Kontrola15(TZaznamyOkrsku& k) {
    const int n = PocetKandidatu(k.Adr);
    // Votes above the candidate count of the code list must be zero. With 9 candidates, slots 10
    // to 20 are checked, and the first nonzero one ends the loop with one code.
    for (int kand = n + 1; kand <= kPocetKandidatu; ++kand)
        if (hlasy(k, kand) != 0) return neproslo(k, "15");
    return true;
}

bool Kontrola16(TZaznamyOkrsku& k, bool tiche, std::int64_t& hodnota) {
    hodnota = SpoctiT1KC3(k.Vysledek);
    return k.Vysledek.T1KC_3 == hodnota || neproslo(k, tiche, "16");
}

bool Kontrola16(TZaznamyOkrsku& k, bool tiche) {
    std::int64_t h;
    return Kontrola16(k, tiche, h);
}

bool Kontrola17(TZaznamyOkrsku& k, bool tiche, std::int64_t& hodnota) {
    hodnota = SpoctiT1KC4(k.Vysledek);
    return k.Vysledek.T1KC_4 == hodnota || neproslo(k, tiche, "17");
}

bool Kontrola17(TZaznamyOkrsku& k, bool tiche) {
    std::int64_t h;
    return Kontrola17(k, tiche, h);
}

bool Kontrola18(TZaznamyOkrsku& k, bool tiche, std::int64_t& hodnota) {
    hodnota = SpoctiPoslKand(k.Vysledek);
    return k.Vysledek.PoslKand == hodnota || neproslo(k, tiche, "18");
}

bool Kontrola18(TZaznamyOkrsku& k, bool tiche) {
    std::int64_t h;
    return Kontrola18(k, tiche, h);
}

bool Kontrola19(TZaznamyOkrsku& k, bool tiche) {
    return !(k.Vysledek.PoslKand > PocetKandidatu(k.Adr)) || neproslo(k, tiche, "19");
}

bool Kontrola20(TZaznamyOkrsku& k) { return hlasyJenProKandidujici(k, "20"); }

// In the first round this passes without reading any votes.
bool Kontrola21(TZaznamyOkrsku& k) { return !jeKolo2(k) || hlasyJenProKandidujici(k, "21"); }

bool Kontrola62(TZaznamyOkrsku& k) { return k.Vysledek.Verze == 1 || neproslo(k, "62"); }

bool Kontrola63(TZaznamyOkrsku& k) { return k.Vysledek.Oprava == 0 || k.Vysledek.Oprava == 1 || neproslo(k, "63"); }

bool Kontrola64(TZaznamyOkrsku& k) {
    return k.Vysledek.ChybaZjistena == 0 || k.Vysledek.ChybaZjistena == 1 || neproslo(k, "64");
}

bool Kontrola70(TZaznamyOkrsku& k) {
    const auto p = k.Vysledek.Puvod;
    return p == 0 || p == 1 || p == 9 || neproslo(k, "70");
}

bool Kontrola71(TZaznamyOkrsku& k) {
    const auto& v = k.Vysledek;
    // Only results with Puvod 1 carry a seal to verify. It must equal the date, checksum, time and
    // random number added up, compared as long double.
    if (v.Puvod != 1) return true;
    const std::int64_t s = cisloNebo0(v.DatumVypoctu) + v.KontrolniSoucet + cisloNebo0(v.CasVypoctu);
    const long double ocekavana = static_cast<long double>(s) + static_cast<long double>(v.NahodneCislo);
    return static_cast<long double>(v.Pecet) == ocekavana || neproslo(k, "71");
}

bool Kontrola91(TZaznamyOkrsku& k) {
    const auto& v = k.Vysledek;
    return !(v.ZapsOsoby != 0 && v.ZapsOsoby == v.VydObalky) || neproslo(k, "91");
}

bool Kontrola92(TZaznamyOkrsku& k) {
    const auto& v = k.Vysledek;
    if (v.VydObalky > 0 && v.OdevzdObalky > 0) {
        // Fires when under 80% of issued envelopes came back and more than 10 are missing. 50
        // issued and 39 returned gives 78% with 11 missing, so it fires; 20 issued and 15 returned
        // gives 75% but only 5 missing, so it passes.
        const long double podil = static_cast<long double>(std::int64_t{v.OdevzdObalky} * 100) / v.VydObalky;
        if (podil < 80.0L && std::int64_t{v.VydObalky} - v.OdevzdObalky > 10) return neproslo(k, "92");
    }
    return true;
}

bool Kontrola93(TZaznamyOkrsku& k) { return !(k.Vysledek.ZapsOsoby >= 2000) || neproslo(k, "93"); }

bool Kontrola94(TZaznamyOkrsku& k) {
    const auto& v = k.Vysledek;
    if (v.ZapsOsoby > 0 && v.VydObalky > 0) {
        const long double ucast = static_cast<long double>(v.VydObalky) / v.ZapsOsoby * 100.0L;
        // 100 envelopes for 1200 voters is 8.3%, so it fires; 160 for 2000 is 8% but above 150
        // envelopes, so it passes.
        if (ucast < 10.0L && v.VydObalky <= 150) return neproslo(k, "94");
    }
    return true;
}

bool Kontrola95(TZaznamyOkrsku& k) {
    const auto& v = k.Vysledek;
    // 100 returned and 85 valid gives 15 invalid and 85% valid, so 95 fires; 10 returned and 5
    // valid passes, because the difference is not over 5.
    if (v.OdevzdObalky > 0 && v.PlatneHlasy > 0 && std::int64_t{v.OdevzdObalky} - v.PlatneHlasy > 5) {
        const long double platnych = static_cast<long double>(v.PlatneHlasy) / v.OdevzdObalky * 100.0L;
        if (platnych < 90.0L) return neproslo(k, "95");
    }
    return true;
}

bool Kontrola96(TZaznamyOkrsku& k, std::int32_t* referencni) {
    const auto& v = k.Vysledek;
    const std::int32_t r = PocetVolicu(k.Adr, textObce(k), v.Okrsek);
    // r is handed back even when the check passes, so ProvedKontroly can tell a zero reference
    // count apart; r of 0 skips the comparison.
    if (referencni) *referencni = r;
    if (v.ZapsOsoby > 0 && r > 0) {
        const std::int64_t d = std::int64_t{v.ZapsOsoby} - r;
        const long double p = std::round(static_cast<long double>(v.ZapsOsoby) / r * 100.0L);
        // Both the absolute difference and the rounded ratio must be out of range. With 1000 in
        // the list, 820 entered gives d=-180 and 82%, so it fires; 1100 gives 110% and passes.
        if ((d < -9 || d > 14) && (p < 84.0L || p > 120.0L)) return neproslo(k, "96");
    }
    return true;
}

bool Kontrola97(TZaznamyOkrsku& k) {
    const auto& v = k.Vysledek;
    if (v.ZapsOsoby > 0 && v.VydObalky > 0) {
        const long double ucast = static_cast<long double>(v.VydObalky) / v.ZapsOsoby * 100.0L;
        // 860 envelopes for 950 voters is 90.5%, so it fires.
        if (ucast > 90.0L) return neproslo(k, "97");
    }
    return true;
}

bool Kontrola98(TZaznamyOkrsku& k, int kand) {
    const std::int32_t h = hlasy(k, kand);
    // Applies only in the second round with at least 5 valid votes, to a standing candidate with
    // no votes.
    const bool selhava = jeKolo2(k) && k.Vysledek.PlatneHlasy >= 5 && kandidujeKandidat(k, kand) && h == 0;
    return !selhava || neproslo(k, "98");
}

bool KontrolaKomise(TZaznamyOkrsku& k) {
    const auto& h = k.Hlasovani;
    std::string problemy;
    bool ok = true;
    const auto pridej = [&](std::string_view text) {
        problemy += text;
        ok = false;
    };
    const auto celkem = orizni(h.ClenuOVKC);
    const auto pritomno = orizni(h.ClenuOVKP);
    if (celkem.empty()) pridej(", není vyplněn počet členů komise celkem");
    if (pritomno.empty()) {
        pridej(", není vyplněn počet přítomných členů komise");
    } else if (h.ClenuOVKP != "0" && h.ClenuOVKP != "1") {
        const auto n = cisloNebo0(pritomno);
        for (std::int64_t i = 1; i <= n - 1; ++i) {
            const auto idx = static_cast<std::size_t>(i - 1);
            if (idx >= k.Komise.size() || orizni(k.Komise[idx]).empty()) {
                pridej(", není vyplněno jméno ostatního člena komise");
                break;
            }
        }
    } else {
        pridej(", není vyplněno jméno ostatního člena komise");
    }
    if (!celkem.empty() && !pritomno.empty()) {
        const auto c = cisloNebo0(celkem);
        const auto p = cisloNebo0(pritomno);
        // Present members must exceed half the total: with 9 in total, 5 passes, 4 fails the
        // majority rule, and 10 fails as more than the total.
        if (static_cast<long double>(p) > static_cast<long double>(c) / 2.0L) {
            if (c < p) pridej(", počet přítomných členů > než celkový počet");
        } else {
            pridej(", počet přítomných členů není nadpoloviční většina");
        }
    }
    if (orizni(h.Zapisovat).empty()) pridej(", není vyplněno jméno zapisovatele komise");
    // The abroad municipality needs no such name.
    if (orizni(h.PoverPred).empty() && k.Stanice.Obec != kObecZahranici) pridej(", není vyplněno jméno pověřené osoby");
    // Every problem was added with a leading ", "; substr(2) drops the first separator so the text
    // reads as the intro followed by the list.
    k.ProblemyKomise = std::string(kUvodProblemuKomise) + (problemy.size() > 2 ? problemy.substr(2) : std::string());
    // Only the code goes to SeznamChyb here; ProvedKontroly adds the protocol entry with
    // ProblemyKomise as its parameter.
    if (!ok) ZaznamenejChybu(k, "39");
    return ok;
}

void ProvedKontroly(TZaznamyOkrsku& k, DuvodKontrol duvod) {
    k.ProtokolChyb.Clear();
    k.JsouChyby = k.JsouPropustitelne = k.JsouUpozorneni = false;
    k.Vysledek.SeznamChyb.clear();
    // Other reasons keep an earlier ChybaZjistena of 1, because ZaznamenejChybu only ever sets it.
    if (duvod == DuvodKontrol::Kontroly) k.Vysledek.ChybaZjistena = 0;

    auto& prot = k.ProtokolChyb;
    // Adds a parameterless protocol entry for a failed check; checks with a candidate number or a
    // reference count add their own entries.
    const auto proved = [&](int cislo, bool ok) {
        if (!ok) prot.PridejChybu(cislo);
    };

    proved(1, Kontrola01(k, false));
    proved(2, Kontrola02(k, false));
    proved(3, Kontrola03(k, false));
    proved(4, Kontrola04(k, false));
    proved(5, Kontrola05(k, false));
    proved(6, Kontrola06(k, false));
    proved(7, Kontrola07(k, false));
    proved(8, Kontrola08(k, false));
    proved(9, Kontrola09(k, false));
    proved(10, Kontrola10(k, false));
    proved(11, Kontrola11(k, false));
    proved(12, Kontrola12(k, false));
    for (int kand = 1; kand <= kPocetKandidatu; ++kand)
        if (!Kontrola13(k, kand)) prot.PridejChybu(13, parametrKandidata(kand));
    proved(14, Kontrola14(k));
    proved(15, Kontrola15(k));
    proved(16, Kontrola16(k, false));
    proved(17, Kontrola17(k, false));
    proved(18, Kontrola18(k, false));
    proved(19, Kontrola19(k, false));
    proved(20, Kontrola20(k));
    proved(21, Kontrola21(k));
    proved(62, Kontrola62(k));
    proved(63, Kontrola63(k));
    proved(64, Kontrola64(k));
    proved(70, Kontrola70(k));
    proved(71, Kontrola71(k));

    // 97 is evaluated only when 91 passes, so a precinct where everyone got an envelope is
    // reported as 91 alone.
    if (Kontrola91(k))
        proved(97, Kontrola97(k));
    else
        prot.PridejChybu(91);
    proved(92, Kontrola92(k));

    std::int32_t r = 0;
    // 93 runs only when 96 fails or the reference count is 0, so a large precinct confirmed by the
    // code list raises no 93; the 96 entry carries r as its parameter.
    if (!Kontrola96(k, &r)) {
        prot.PridejChybu(96, "(" + std::to_string(r) + ")");
        proved(93, Kontrola93(k));
    } else if (r == 0) {
        proved(93, Kontrola93(k));
    }

    proved(94, Kontrola94(k));
    proved(95, Kontrola95(k));
    for (int kand = 1; kand <= kPocetKandidatu; ++kand)
        if (!Kontrola98(k, kand)) prot.PridejChybu(98, parametrKandidata(kand));
    // Runs last; KontrolaKomise fills ProblemyKomise before it is read as the parameter here.
    if (!KontrolaKomise(k)) prot.PridejChybu(39, k.ProblemyKomise);
}

}  // namespace vx
