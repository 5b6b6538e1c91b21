#include "graphics/common/CodeBox.h"

#include "platform/LineEnds.h"

using platform::toLineFeeds;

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
    setPlainText(toLineFeeds(text));
    m_writing = false;
}

void CodeBox::append(const QString& addition)
{
    setText(text() + addition);
}
