#include "platform/ui/AppFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include "platform/ui/FontconfigHandles.h"

namespace tessary {

namespace {

struct FontName {
    QString family;
    QFont::Weight weight;
};

FontName parse(const QString& name) {
    const auto dash = name.indexOf('-');
    QString family = dash < 0 ? name : name.left(dash);
    const QString style = dash < 0 ? QString() : name.mid(dash + 1);
    if (family == "OpenSans") family = "Open Sans";
    QFont::Weight weight = QFont::Normal;
    if (style == "Bold")
        weight = QFont::Bold;
    else if (style == "Semibold")
        weight = QFont::DemiBold;
    else if (style == "Medium")
        weight = QFont::Medium;
    else if (style == "Light")
        weight = QFont::Light;
    else if (style == "ExtraBold")
        weight = QFont::ExtraBold;
    return {family, weight};
}

void setSize(QFont& font, qreal points) {
    font.setPixelSize(qMax(1, qRound(points)));
}

// What follows a text family, in this order: emoji in colour before any monochrome emoji a
// text font may carry, then the scripts of the Japanese, Korean and Chinese meanings.
const QStringList& fallbackFamilies() {
    static const QStringList families{"Noto Color Emoji", "Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC",
                                      "Noto Sans CJK TC"};
    return families;
}

// Asked of fontconfig's lists, not of a font loaded to look: loading one costs a match against
// every installed font and the opening of its file, for a size nothing else uses.
bool drawsMonochromeEmoji(const QString& family) {
    if (family.compare("Noto Color Emoji", Qt::CaseInsensitive) == 0) return false;
    const QByteArray name = family.toUtf8();
    const FcPatternHandle pattern(FcPatternCreate());
    const FcCharSetHandle chars(FcCharSetCreate());
    const FcObjectSetHandle objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !chars || !objects || !FcCharSetAddChar(chars.get(), 0x1F622) ||  // 😢
        !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData())) ||
        !FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get()))
        return false;
    const FcFontSetHandle fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    return fonts && fonts->nfont > 0;
}

bool installed(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QStringList withFallbacks(const QString& family) {
    return QStringList{family} + fallbackFamilies();
}

// The system's text family, unless it draws black-and-white emoji of its own (DejaVu, a usual
// default, does): those would win over the colour font, so another plain family stands in.
// The app's own Open Sans comes before a CJK family: its faces are loaded for the card anyway,
// where a CJK face is some 20 MB to load before the first sheet or alert can be set.
QString findSystemFamily() {
    const QString base = QFontInfo(QGuiApplication::font()).family();
    if (!drawsMonochromeEmoji(base)) return base;
    for (const char* family : {"Noto Sans", "Cantarell", "Liberation Sans", "Open Sans", "Noto Sans CJK JP"})
        if (installed(family) && !drawsMonochromeEmoji(family)) return family;
    return base;
}

// Looked for once a run: each look loads font files, and every sheet asks for it.
QString systemFamily() {
    static const QString family = findSystemFamily();
    return family;
}

}  // namespace

QFont withAppFallbacks(const QFont& font) {
    QFont result = font;
    result.setFamilies(withFallbacks(QFontInfo(font).family()));
    return result;
}

QStringList appFontFamilies() {
    return QStringList{QStringLiteral("Open Sans")} + fallbackFamilies();
}

bool appFontAvailable(const QString& name) {
    return QFontDatabase::families().contains(parse(name).family, Qt::CaseInsensitive);
}

QFont appFont(const QString& name, qreal points) {
    const FontName parsed = parse(name);
    QFont font = QGuiApplication::font();
    if (appFontAvailable(name)) {
        font.setFamilies(withFallbacks(parsed.family));
        font.setWeight(parsed.weight);
    } else {
        font.setFamilies(withFallbacks(systemFamily()));
    }
    setSize(font, points);
    return font;
}

QFont systemFont(qreal points, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    font.setFamilies(withFallbacks(systemFamily()));
    font.setWeight(weight);
    setSize(font, points);
    return font;
}

}  // namespace tessary
