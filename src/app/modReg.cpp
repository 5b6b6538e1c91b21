/*
 * Keeps the program's settings as text in the registry store and moves them between the store, the
 * editor control, the main window and the view flags. Each setting is a row of a static table
 * holding a key, a value name, a type and a whole-number default. ReadSetting parses the stored
 * text by type and falls back to the default, while WriteSettings formats values with SettingText
 * and hands the store one batch. EditorRows pairs each colour, option and font row with a getter
 * and a setter on the control, so saving and applying walk one list in one order. Window bounds
 * are stored in twips, 15 to a pixel.
 */
#include "app/modReg.h"

#include <QAction>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/frmDoc.h"
#include "app/MainFrame.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/Platform.h"
#include "platform/RegistryStore.h"
#include "platform/editor/EditorColours.h"
#include "platform/editor/EditorControl.h"

namespace modReg {

// Key prefixes of the store, each ending in a backslash; the tables below pair them with value
// names.
const QString kColorsKey = QStringLiteral("Quenvo\\colors\\");
const QString kOptionsKey = QStringLiteral("Quenvo\\options\\");
const QString kDataKey = QStringLiteral("Quenvo\\data\\");
const QString kFontKey = QStringLiteral("Quenvo\\font\\");
const QString kWindowKey = QStringLiteral("Quenvo\\window\\");

namespace {

namespace ec = platform::editorcolours;
using platform::EditorControl;
using platform::EditorFont;

// Truth defaults are numbers: -1 reaches GetRegString as the text "-1", which ParseTruth reads as
// true because it is not zero.
constexpr qint32 kTrue = -1;
constexpr qint32 kFalse = 0;
// Defaults in twips: 1980 / 15 gives 132 pixels for left and top, and 10080 by 5640 gives a 672 by
// 376 pixel window.
constexpr qint32 kDefaultLeft = 1980, kDefaultTop = 1980;
constexpr qint32 kDefaultWidth = 10080, kDefaultHeight = 5640;
// Point sizes outside what a font can be drawn at are taken as damage, not as a setting.
constexpr double kSmallestFontSize = 1, kLargestFontSize = 1638;
// Bounds beyond any screen are cut here before they become pixels.
constexpr double kLargestTwips = 15.0 * 1000000;

// Clamps, then rounds to the nearest pixel, so the largest stored bound, 15,000,000 twips, becomes
// 1,000,000 pixels and fits an int; 1987 twips gives 132.47, so 132.
int toPixels(double twips)
{
    return int(std::lround(std::clamp(twips, -kLargestTwips, kLargestTwips) / 15.0));
}

// The inverse of toPixels; 672 pixels gives 10080 twips.
double toTwips(int pixels)
{
    return double(pixels) * 15.0;
}

// A row of a table that belongs to the editor control: how its value is read from and set on
// the control.
struct EditorRow {
    // Points into one of the static tables, which live for the whole program, so the pointer stays
    // valid.
    const Setting* setting;
    std::function<QVariant(const EditorControl&)> get;
    std::function<void(EditorControl&, const QVariant&)> set;
};

// The setter copies the whole font, changes this one member and sets the font back, so each row
// leaves the other members as they were.
template <class Field>
EditorRow fontRow(const Setting* setting, Field EditorFont::*field)
{
    return {setting,
            [field](const EditorControl& e) { return QVariant::fromValue(e.Font().*field); },
            [field](EditorControl& e, const QVariant& v) {
                EditorFont font = e.Font();
                font.*field = v.value<Field>();
                e.SetFont(font);
            }};
}

// The first row of that name, or null; every name EditorRows looks up must be present in its
// table.
const Setting* find(const QList<Setting>& table, const QString& name)
{
    for (const Setting& s : table)
        if (s.name == name)
            return &s;
    return nullptr;
}

// Every row of the colours, the options and the font, in the order they are processed.
const QList<EditorRow>& EditorRows()
{
    // Built once, on the first call; the stored lambdas capture only indexes and member pointers,
    // and the helpers that capture r by reference run only while the list is built.
    static const QList<EditorRow> rows = [] {
        QList<EditorRow> r;
        for (const Setting& s : ColourSettings()) {
            // The colour table is sorted by name, not by element, so each row's element index is
            // found again by comparing names; every name in that table came from elementName, so
            // the search ends at a real element.
            int index = 0;
            while (index < ec::ElementCount && ec::elementName(index) != s.name)
                ++index;
            r.append({&s, [index](const EditorControl& e) { return QVariant(e.GetElementColour(index)); },
                      [index](EditorControl& e, const QVariant& v) {
                          e.SetElementColour(index, v.value<qint32>());
                      }});
        }
        const QList<Setting>& options = EditorOptionSettings();
        auto truth = [&](const char* name, bool (EditorControl::*get)() const,
                         void (EditorControl::*set)(bool)) {
            r.append({find(options, name),
                      [get](const EditorControl& e) { return QVariant((e.*get)()); },
                      [set](EditorControl& e, const QVariant& v) { (e.*set)(v.toBool()); }});
        };
        auto number = [&](const char* name, qint32 (EditorControl::*get)() const,
                          void (EditorControl::*set)(qint32)) {
            r.append({find(options, name),
                      [get](const EditorControl& e) { return QVariant((e.*get)()); },
                      [set](EditorControl& e, const QVariant& v) { (e.*set)(v.value<qint32>()); }});
        };
        truth("selbounds", &EditorControl::SelectionBoundsOption,
              &EditorControl::SetSelectionBoundsOption);
        truth("leftmargin", &EditorControl::LeftMarginOption, &EditorControl::SetLeftMarginOption);
        truth("numbering", &EditorControl::NumberingOption, &EditorControl::SetNumberingOption);
        truth("lttips", &EditorControl::LineTipsOption, &EditorControl::SetLineTipsOption);
        number("numberingstyle", &EditorControl::NumberingStyle, &EditorControl::SetNumberingStyle);
        number("numberingstart", &EditorControl::NumberingStart, &EditorControl::SetNumberingStart);

        const QList<Setting>& font = FontSettings();
        r.append(fontRow(find(font, "bold"), &EditorFont::bold));
        r.append(fontRow(find(font, "italic"), &EditorFont::italic));
        r.append({find(font, "size"),
                  [](const EditorControl& e) { return QVariant(double(e.Font().size)); },
                  [](EditorControl& e, const QVariant& v) {
                      double size = v.toDouble();
                      // A stored size outside 1 to 1638 gives way to the table's default of 8; a
                      // kept size is then rounded half away from zero, so 10.5 becomes 11.
                      if (size < kSmallestFontSize || size > kLargestFontSize)
                          size = find(FontSettings(), "size")->defaultValue;
                      EditorFont f = e.Font();
                      f.size = int(std::lround(size));
                      e.SetFont(f);
                  }});
        r.append(fontRow(find(font, "strike"), &EditorFont::strikethrough));
        r.append(fontRow(find(font, "under"), &EditorFont::underline));
        // "0" leaves the control's face name as it is.
        r.append({find(font, "name"), [](const EditorControl& e) { return QVariant(e.Font().name); },
                  [](EditorControl& e, const QVariant& v) {
                      const QString name = v.toString();
                      if (name == QLatin1String("0"))
                          return;
                      EditorFont f = e.Font();
                      f.name = name;
                      e.SetFont(f);
                  }});
        return r;
    }();
    return rows;
}

// The value a setting's default stands for.
QVariant defaultOf(const Setting& setting)
{
    // The default is held as a whole number whatever the type: a truth row is true for any
    // non-zero default, and a text row gets its digits, so the font name's default is "0".
    switch (setting.type) {
    case ValueType::Integer: return QVariant(setting.defaultValue);
    case ValueType::Truth: return QVariant(setting.defaultValue != 0);
    case ValueType::Number: return QVariant(double(setting.defaultValue));
    case ValueType::Text: return QVariant(QString::number(setting.defaultValue));
    }
    return {};
}

void setChecked(QAction* item, bool on)
{
    if (item)
        item->setChecked(on);
}

bool isChecked(const QAction* item)
{
    return item && item->isChecked();
}

// A window whose stored place lies on no screen (one that is gone) would be out of reach.
bool onSomeScreen(const QRect& rect)
{
    // With no screen reported there is nothing to check against, so the bounds are kept.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return true;
    return std::any_of(screens.begin(), screens.end(),
                       [&](QScreen* s) { return s->availableGeometry().intersects(rect); });
}

// A size no screen can show (a damaged or hand-edited file) would make a window larger than
// the desktop, and be written back so at exit: a side longer than the available area of the
// screen the window starts on is cut to that area and starts at its edge.
QRect fitToScreen(QRect rect)
{
    // Example: on an available area of 1920 by 1040 at the origin, a window 3000 pixels wide moves
    // to left 0 and becomes 1920 wide; a side that fits is neither moved nor resized.
    QScreen* screen = QGuiApplication::screenAt(rect.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return rect;
    const QRect area = screen->availableGeometry();
    if (rect.width() > area.width()) {
        rect.moveLeft(area.left());
        rect.setWidth(area.width());
    }
    if (rect.height() > area.height()) {
        rect.moveTop(area.top());
        rect.setHeight(area.height());
    }
    return rect;
}

} // namespace

// ---- The general routines ------------------------------------------------------------------

QString GetRegString(const QString& key, const QString& valueName, qint32 defaultValue)
{
    // An empty stored value counts as missing, so the default's digits come back, e.g. "-1" for a
    // true default.
    const std::optional<QString> stored = platform::registry().value(key, valueName);
    if (!stored || stored->isEmpty())
        return QString::number(defaultValue);
    // Anything from the first NUL character on is dropped.
    const qsizetype nul = stored->indexOf(QChar(0));
    return nul < 0 ? *stored : stored->left(nul);
}

void SetRegString(const QString& key, const QString& valueName, const QString& text)
{
    platform::registry().setValue(key, valueName, text);
}

// ---- The typed layer -----------------------------------------------------------------------

std::optional<double> ParseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The C locale is tried first, so a stored "1980" or "8.5" parses the same under every locale;
    // group separators are refused, so "1,980" fails this first try.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = c.toDouble(t, &ok);
    if (!ok) {
        // A fraction written with the user's decimal separator.
        QString plain = t;
        // Under a comma locale "8,5" becomes "8.5" and reads as 8.5; where the separator already
        // is "." the text is unchanged and the second try fails as the first did.
        plain.replace(QLocale::system().decimalPoint(), QStringLiteral("."));
        value = c.toDouble(plain, &ok);
    }
    // Infinity and NaN are refused, so every number handed on is finite.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint32> ParseInteger(const QString& text)
{
    const std::optional<double> number = ParseNumber(text);
    if (!number)
        return std::nullopt;
    // A fraction rounds to the nearest whole number, halves to the even one.
    const double whole = std::nearbyint(*number);
    // Outside the qint32 range the text counts as unreadable, and ReadSetting falls back to the
    // default instead of wrapping.
    if (whole < -2147483648.0 || whole > 2147483647.0)
        return std::nullopt;
    return qint32(whole);
}

std::optional<bool> ParseTruth(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any other number is true unless it is zero, so "-1", "1" and "0.5" are true and "0" is
    // false.
    if (const std::optional<double> number = ParseNumber(t))
        return *number != 0;
    return std::nullopt;
}

QString SettingText(ValueType type, const QVariant& value)
{
    switch (type) {
    case ValueType::Integer: return QString::number(value.value<qint32>());
    case ValueType::Truth: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueType::Number: {
        // Plain digits; a fraction takes the user's decimal separator.
        QString text = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    }
    case ValueType::Text: return value.toString();
    }
    return {};
}

QVariant ReadSetting(const Setting& setting)
{
    // A missing or empty value reaches the parsers as the default's digits, so it parses as the
    // default itself.
    const QString text = GetRegString(setting.key, setting.name, setting.defaultValue);
    switch (setting.type) {
    case ValueType::Integer:
        if (const auto v = ParseInteger(text))
            return QVariant(*v);
        break;
    case ValueType::Truth:
        if (const auto v = ParseTruth(text))
            return QVariant(*v);
        break;
    case ValueType::Number:
        if (const auto v = ParseNumber(text))
            return QVariant(*v);
        break;
    // Text needs no parsing, so a text row never falls back below.
    case ValueType::Text:
        return QVariant(text);
    }
    // Reached only when the stored text does not parse as the row's type, e.g. "abc" for an
    // integer row.
    return defaultOf(setting);
}

void WriteSettings(const QList<SettingValue>& values)
{
    QList<platform::RegistryValue> batch;
    batch.reserve(values.size());
    for (const SettingValue& v : values)
        batch.append({v.setting.key, v.setting.name, SettingText(v.setting.type, v.value)});
    platform::registry().setValues(batch);
}

// ---- The tables ----------------------------------------------------------------------------

const QList<Setting>& ColourSettings()
{
    // Built once from the editor's element list, each element with its default colour; rows are
    // later matched back to elements by name.
    static const QList<Setting> table = [] {
        const auto defaults = ec::defaultColours();
        QList<Setting> t;
        for (int index = 0; index < ec::ElementCount; ++index)
            t.append({kColorsKey, ec::elementName(index), ValueType::Integer, defaults[size_t(index)]});
        // "comment" first, then the others in alphabetical order of their names.
        std::sort(t.begin(), t.end(), [](const Setting& a, const Setting& b) {
            const bool aFirst = a.name == QLatin1String("comment");
            const bool bFirst = b.name == QLatin1String("comment");
            if (aFirst != bFirst)
                return aFirst;
            return a.name < b.name;
        });
        return t;
    }();
    return table;
}

const QList<Setting>& EditorOptionSettings()
{
    // The truth and integer options that EditorRows binds to control members by these names; two
    // live under the options key and four under the data key.
    static const QList<Setting> table = {
        {kOptionsKey, "selbounds", ValueType::Truth, kTrue},
        {kOptionsKey, "leftmargin", ValueType::Truth, kFalse},
        {kDataKey, "numbering", ValueType::Truth, kTrue},
        {kDataKey, "lttips", ValueType::Truth, kTrue},
        {kDataKey, "numberingstyle", ValueType::Integer, 1},
        {kDataKey, "numberingstart", ValueType::Integer, 1},
    };
    return table;
}

const QList<Setting>& FontSettings()
{
    static const QList<Setting> table = {
        {kFontKey, "bold", ValueType::Truth, kFalse},
        {kFontKey, "italic", ValueType::Truth, kFalse},
        {kFontKey, "size", ValueType::Number, 8},
        {kFontKey, "strike", ValueType::Truth, kFalse},
        {kFontKey, "under", ValueType::Truth, kFalse},
        {kFontKey, "name", ValueType::Text, 0},
    };
    return table;
}

const QList<Setting>& WindowSettings()
{
    // SaveWindowSettings and LoadWindowSettings address these rows by position, so reordering them
    // changes what each index means.
    static const QList<Setting> table = {
        {kWindowKey, "windowstate", ValueType::Integer, 0},
        {kWindowKey, "left", ValueType::Number, kDefaultLeft},
        {kWindowKey, "top", ValueType::Number, kDefaultTop},
        {kWindowKey, "width", ValueType::Number, kDefaultWidth},
        {kWindowKey, "height", ValueType::Number, kDefaultHeight},
        {kWindowKey, "toolbar", ValueType::Truth, kTrue},
        {kWindowKey, "mactoolbar", ValueType::Truth, kTrue},
        {kWindowKey, "statusbar", ValueType::Truth, kTrue},
    };
    return table;
}

const QList<Setting>& ViewOptionSettings()
{
    static const QList<Setting> table = {
        {kOptionsKey, "whitespace", ValueType::Truth, kFalse},
        {kOptionsKey, "hlline", ValueType::Truth, kFalse},
    };
    return table;
}

// ---- Editor settings -----------------------------------------------------------------------

void SaveEditorSettings()
{
    SaveEditorSettings(*modApp::SettingsEditor()->rt);
}

void SaveEditorSettings(const EditorControl& editor)
{
    QList<SettingValue> values;
    // Reads every row's value from the control first, then writes them all in one batch.
    for (const EditorRow& row : EditorRows())
        values.append({*row.setting, row.get(editor)});
    WriteSettings(values);
}

void ApplyEditorSettings(EditorControl& editor)
{
    // The batch object spans every row's setter and ends when the function returns.
    const EditorControl::AppearanceBatch batch(editor);
    for (const EditorRow& row : EditorRows())
        row.set(editor, ReadSetting(*row.setting));
}

// ---- Window settings -----------------------------------------------------------------------

void SaveWindowSettings(frmMain& frame)
{
    const Qt::WindowStates state = frame.windowState();
    // Stored as 1 for minimised, 2 for maximised and 0 otherwise; a state with both flags counts
    // as minimised.
    const int windowState = state.testFlag(Qt::WindowMinimized)   ? 1
                            : state.testFlag(Qt::WindowMaximized) ? 2
                                                                  : 0;
    // The bounds of the normal state, also while the window is maximised or minimised.
    QRect bounds = windowState == 0 ? frame.geometry() : frame.normalGeometry();
    // When the normal geometry is not valid, the current geometry is saved instead.
    if (!bounds.isValid())
        bounds = frame.geometry();
    const QList<Setting>& t = WindowSettings();
    WriteSettings({
        {t[0], windowState},
        {t[1], toTwips(bounds.left())},
        {t[2], toTwips(bounds.top())},
        {t[3], toTwips(bounds.width())},
        {t[4], toTwips(bounds.height())},
        {t[5], !frame.tBar()->isHidden()},
        {t[6], !frame.tbMacro()->isHidden()},
        {t[7], !frame.statusBar()->isHidden()},
    });
}

void LoadWindowSettings(frmMain& frame)
{
    const QList<Setting>& t = WindowSettings();
    // The four number rows hold twips and are turned into pixels; the defaults give a window at
    // (132, 132), 672 by 376.
    QRect bounds(toPixels(ReadSetting(t[1]).toDouble()), toPixels(ReadSetting(t[2]).toDouble()),
                 toPixels(ReadSetting(t[3]).toDouble()), toPixels(ReadSetting(t[4]).toDouble()));
    // Only the position is reset to the default; the stored size is kept and then cut by
    // fitToScreen.
    if (!onSomeScreen(bounds))
        bounds.moveTopLeft({toPixels(kDefaultLeft), toPixels(kDefaultTop)});
    bounds = fitToScreen(bounds);
    // The normal bounds are in place before the window is maximised or minimised.
    frame.setWindowState(Qt::WindowNoState);
    frame.setGeometry(bounds);
    // Any stored state other than 1 or 2, including the default 0 that an unreadable value falls
    // back to, leaves the window normal.
    switch (ReadSetting(t[0]).value<qint32>()) {
    case 1: frame.setWindowState(Qt::WindowMinimized); break;
    case 2: frame.setWindowState(Qt::WindowMaximized); break;
    default: break;
    }

    // Each bar's visibility and its menu item's tick come from the same value; setChecked skips a
    // menu item the frame does not have.
    const bool toolbar = ReadSetting(t[5]).toBool();
    frame.tBar()->setVisible(toolbar);
    setChecked(frame.findAction("toolbar"), toolbar);
    const bool macroToolbar = ReadSetting(t[6]).toBool();
    frame.tbMacro()->setVisible(macroToolbar);
    setChecked(frame.findAction("mnuMacBar"), macroToolbar);
    const bool statusBar = ReadSetting(t[7]).toBool();
    frame.statusBar()->setVisible(statusBar);
    setChecked(frame.findAction("statusbar2"), statusBar);
}

// ---- View options --------------------------------------------------------------------------

void SaveViewOptions(const MainFrame& frame)
{
    const QList<Setting>& t = ViewOptionSettings();
    WriteSettings({{t[0], isChecked(frame.findAction("whitespace"))},
                   {t[1], isChecked(frame.findAction("hlline"))}});
}

void LoadViewOptions(MainFrame* frame)
{
    const QList<Setting>& t = ViewOptionSettings();
    // The flags go into the modApp globals whether or not a frame is given; with a null frame only
    // the globals and the carrier change.
    modApp::ShowWhitespace = ReadSetting(t[0]).toBool();
    if (frame)
        setChecked(frame->findAction("whitespace"), modApp::ShowWhitespace);
    // The carrier itself reads the options while it loads; it then takes them on its own.
    if (frmDoc* carrier = modApp::LoadedSettingsEditor())
        carrier->rt->SetWhitespaceVisible(modApp::ShowWhitespace);
    modApp::HighlightLine = ReadSetting(t[1]).toBool();
    if (frame)
        setChecked(frame->findAction("hlline"), modApp::HighlightLine);
}

// ---- Text ----------------------------------------------------------------------------------

QString ReplaceChars(const QString& text, const QString& find, const QString& replacement)
{
    // An empty search text would match at every position, so the text comes back unchanged.
    if (find.isEmpty())
        return text;
    QString copy = text;
    qsizetype from = 0;
    qsizetype lastOverwrite = -1;
    // Overwrites in place instead of inserting: each match is overwritten with as many characters
    // of the replacement as fit, so the length never changes. Trace: "aXbXc" with find "X" and
    // replacement "YZ" overwrites "Xb" to give "aYZXc", then "Xc" to give "aYZYZ"; near the end
    // the replacement is cut to the room left.
    while (from < copy.size()) {
        const qsizetype at = copy.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        if (at == lastOverwrite) {
            // The overwrite left the search text where it was (the replacement holds it, or is
            // shorter than it): overwriting again would change nothing, for ever.
            from = at + 1;
            continue;
        }
        const qsizetype count = std::min(replacement.size(), copy.size() - at);
        copy.replace(at, count, replacement.left(count));
        lastOverwrite = at;
        // The search restarts at the overwritten spot, so a match formed by the replacement
        // together with the text after it is overwritten too.
        from = at;
    }
    return copy;
}

} // namespace modReg
