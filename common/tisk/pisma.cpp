/*
 * Turns the recorded page model into Qt drawing. Fonts, pens and colours are mapped to Qt objects,
 * vykresliStranku plays a page's commands on a painter in page units, and zapisPdf writes a page
 * range to an A4 PDF at 1200 dpi. Font names are mapped to substitute families, with the requested
 * name kept as a fallback; drawing and the shared text meter both go through qtPismo, so measured
 * and drawn text use the same font choice. QtMeridlo caches one QFont per measuring key.
 */
#include "common/tisk/pisma.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace vx::tisk {

QString nahradniRodina(const std::string& nazev) {
    // Arial and Courier New, with or without the CE suffix, get a substitute family; any other
    // name passes through.
    if (nazev == "Arial" || nazev == "Arial CE") return QStringLiteral("Liberation Sans");
    if (nazev == "Courier New" || nazev == "Courier New CE") return QStringLiteral("Liberation Mono");
    return QString::fromStdString(nazev);
}

QFont qtPismo(const Pismo& p) {
    QFont f;
    const QString rodina = nahradniRodina(p.nazev);
    const QString puvodni = QString::fromStdString(p.nazev);
    // The requested name stays second in the list, used when the substitute is missing.
    f.setFamilies(rodina == puvodni ? QStringList{rodina} : QStringList{rodina, puvodni});
    // The typewriter hint is set only for a fixed-pitch name that has no substitute.
    if (p.roztec == Roztec::Pevna && rodina == puvodni) f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(p.roztec == Roztec::Pevna);
    // Pixel size from vyskaPisma, at least 1; pixels are page units under the painter's scale.
    f.setPixelSize(std::max(1, vyskaPisma(p)));
    f.setBold(p.styl.tucne);
    f.setItalic(p.styl.kurziva);
    f.setUnderline(p.styl.podtrzene);
    f.setStrikeOut(p.styl.preskrtnute);
    f.setKerning(false);
    // Kerning and hinting are off, so text advances do not vary with the output scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The family Qt actually chose for a name, found through a default Pismo.
QString skutecnaRodina(const std::string& nazev) {
    Pismo p;
    p.nazev = nazev;
    return QFontInfo(qtPismo(p)).family();
}

// Checks the substitute family, so Arial counts as present when Liberation Sans is installed.
bool pismoDostupne(const std::string& nazev) { return QFontDatabase::hasFamily(nahradniRodina(nazev)); }

int QtMeridlo::sirka(const Pismo& p, std::string_view text) {
    // The key is the name, the height, bold as bit 1 and italic as bit 2, the pitch, and a
    // constant 0. Underline and strike-out are left out, so those variants share one cached font.
    const auto klic = std::make_tuple(p.nazev, vyskaPisma(p), (p.styl.tucne ? 1 : 0) | (p.styl.kurziva ? 2 : 0),
                                      static_cast<int>(p.roztec), 0);
    auto it = fonty_.find(klic);
    if (it == fonty_.end()) {
        Pismo bez = p;
        bez.styl.podtrzene = bez.styl.preskrtnute = false;  // lines do not change widths
        it = fonty_.emplace(klic, qtPismo(bez)).first;
    }
    const QFontMetricsF fm(it->second);
    const double w = fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Up to the next whole unit (a tenth of a millimetre): a text placed to end at an edge
    // never passes it, not even by a fraction.
    return static_cast<int>(std::ceil(w - 1e-9));
}

QtMeridlo& meridlo() {
    // One meter shared by every caller, holding the font cache.
    static QtMeridlo m;
    return m;
}

namespace {

QPen qtPero(const Pero& p) {
    QPen pen(Qt::black);
    // Negative widths become 0; every style gets round caps and joins.
    pen.setWidth(std::max(0, p.sirka));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (p.styl) {
    case StylPera::Plne: pen.setStyle(Qt::SolidLine); break;
    case StylPera::Carkovane: pen.setStyle(Qt::DashLine); break;
    case StylPera::Teckovane: pen.setStyle(Qt::DotLine); break;
    case StylPera::CarkaTecka: pen.setStyle(Qt::DashDotLine); break;
    case StylPera::Zadne: pen.setStyle(Qt::NoPen); break;
    }
    return pen;
}

// rgb is read as 0xRRGGBB; the top byte is ignored.
QColor qtBarva(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                  static_cast<int>(rgb & 0xff));
}

}  // namespace

void vykresliStranku(QPainter& p, const Stranka& s) {
    p.save();
    p.setBrush(Qt::NoBrush);
    for (const auto& prikaz : s.prikazy) {
        if (const auto* t = std::get_if<PrikazText>(&prikaz)) {
            const QFont f = qtPismo(t->pismo);
            p.setFont(f);
            p.setPen(qtBarva(t->pismo.barva));
            const QFontMetricsF fm(f);
            // The command's y is the top of the text and drawText wants the baseline, so the
            // ascent is added.
            p.drawText(QPointF(t->x, t->y + fm.ascent()), QString::fromStdString(t->text));
        } else if (const auto* c = std::get_if<PrikazCara>(&prikaz)) {
            p.setPen(qtPero(c->pero));
            p.drawLine(QPointF(c->x1, c->y1), QPointF(c->x2, c->y2));
        } else if (const auto* o = std::get_if<PrikazObdelnik>(&prikaz)) {
            p.setPen(qtPero(o->pero));
            // Outline only, since the brush was cleared at the start.
            p.drawRect(QRectF(QPointF(o->x1, o->y1), QPointF(o->x2, o->y2)));
        }
    }
    p.restore();
}

bool zapisPdf(const Dokument& dokument, int od, int doStrany, const std::filesystem::path& soubor,
              const std::string& titulek) {
    QPdfWriter w(QString::fromStdString(soubor.string()));
    w.setTitle(QString::fromStdString(titulek));
    w.setCreator(QStringLiteral("VUVidurE"));
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Portrait);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(1200);
    QPainter p;
    if (!p.begin(&w)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    bool prvni = true;
    const int n = static_cast<int>(dokument.size());
    // Pages are clamped to 1..n; an empty range draws no page, and the result comes from end().
    for (int i = std::max(1, od); i <= std::min(n, doStrany); ++i) {
        // A new PDF page before every page but the first; if that fails, the painter is ended and
        // false returned.
        if (!prvni && !w.newPage()) {
            p.end();
            return false;
        }
        prvni = false;
        // Exactly 1200 / 254 device pixels to the unit in both directions.
        const double meritko = w.resolution() / 254.0;
        p.setWorldTransform(QTransform::fromScale(meritko, meritko));
        vykresliStranku(p, dokument[static_cast<std::size_t>(i - 1)]);
    }
    // end() finishes the file, and its result is the function's.
    return p.end();
}

}  // namespace vx::tisk
