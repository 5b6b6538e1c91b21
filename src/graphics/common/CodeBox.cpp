#include "graphics/common/CodeBox.h"

namespace {

QString shownForm(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

CodeBox::CodeBox(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_writing)
            m_typedIn = true;
    });
}

QString CodeBox::text() const
{
    return m_typedIn ? toPlainText() : m_content;
}

void CodeBox::setText(const QString& text)
{
    m_content = text;
    m_typedIn = false;
    m_writing = true;
    setPlainText(shownForm(text));
    m_writing = false;
}

void CodeBox::append(const QString& addition)
{
    setText(text() + addition);
}
