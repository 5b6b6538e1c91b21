#pragma once
// The reference the benchmarks hold the program against: QScintilla with Scintilla's FreeBASIC
// lexer and line numbers, loading a file as the program does: the file's bytes handed over as
// they are, and no after-edit notices, for which QScintilla would turn every inserted text
// into a string and count the characters from the start of the text (a 50 MB load would cost
// a 100 MB string, a Replace All of a frequent word in 10 MB would not finish in minutes).
#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QString>

namespace bench {

inline void setUpBareEditor(QsciScintilla& sci)
{
    using B = QsciScintillaBase;
    sci.setUtf8(true);
    sci.SendScintilla(B::SCI_SETMODEVENTMASK, B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE);
    sci.SendScintilla(B::SCI_SETLEXERLANGUAGE, 0UL, "freebasic");
    sci.SendScintilla(B::SCI_SETKEYWORDS, 0UL,
                      "if then else goto gosub return for to step next dim const let on end "
                      "drawscreen pfpixel player0x player0y joy0left joy0right colubk colupf rem");
    sci.SendScintilla(B::SCI_STYLESETFORE, 1UL, 0x008080L);   // comment
    sci.SendScintilla(B::SCI_STYLESETFORE, 2UL, 0x000000L);   // number
    sci.SendScintilla(B::SCI_STYLESETFORE, 3UL, 0xFF0000L);   // keyword
    sci.SendScintilla(B::SCI_STYLESETFORE, 6UL, 0x0000FFL);   // operator
    sci.setMarginType(0, QsciScintilla::NumberMargin);
    sci.setMarginWidth(0, QStringLiteral("_9999999"));
    sci.resize(880, 440);
}

// Replaces the text by a file's bytes, with no undo history, unmodified, the caret at the top.
inline void loadIntoBareEditor(QsciScintilla& sci, const QByteArray& bytes)
{
    using B = QsciScintillaBase;
    sci.SendScintilla(B::SCI_SETUNDOCOLLECTION, 0UL);
    sci.SendScintilla(B::SCI_CLEARALL);
    sci.SendScintilla(B::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    sci.SendScintilla(B::SCI_SETUNDOCOLLECTION, 1UL);
    sci.SendScintilla(B::SCI_EMPTYUNDOBUFFER);
    sci.SendScintilla(B::SCI_SETSAVEPOINT);
    sci.SendScintilla(B::SCI_GOTOPOS, 0UL);
}

} // namespace bench
