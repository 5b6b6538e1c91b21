#include "graphics/common/CodeBox.h"

#include "platform/LineEnds.h"

#include <QTextCursor>
#include <QTextDocument>

using platform::toLineFeeds;

CodeBox::CodeBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // Generated code holds no tabs: Tab goes on to the next control, as the tab order says.
    setTabChangesFocus(true);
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
    const QString shown = toPlainText();
    const QString content = text() + addition;
    const QString wanted = toLineFeeds(content);
    if (!wanted.startsWith(shown)) {
        setText(content);
        return;
    }
    // Added at the end of what is shown, so the part of the box the user scrolled to and the
    // caret stay where they were.
    m_content = content;
    m_typedIn = false;
    m_writing = true;
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(wanted.mid(shown.size()));
    m_writing = false;
}
