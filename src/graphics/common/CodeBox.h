#pragma once
// The multi-line box into which a graphics tool writes its code. It keeps the exact string it
// was given (carriage returns and line feeds as generated) and shows it with each CR, LF or CR LF
// as a line break. Once the user types in it, its content is the text shown, with line feeds.
#include <QPlainTextEdit>

class CodeBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeBox(QWidget* parent = nullptr);

    // The box's whole content.
    QString text() const;
    // Replaces the whole content.
    void setText(const QString& text);
    // Adds addition at the end of the content; what the box held stays in front of it.
    void append(const QString& addition);

private:
    QString m_content;
    bool m_typedIn = false;   // the user changed the shown text since the last setText
    bool m_writing = false;   // setText is updating the shown text
};
