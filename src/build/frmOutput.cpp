#include "build/frmOutput.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

frmOutput::frmOutput(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmOutput");
    setWindowTitle("Debug Output");
    // The captured compiler output comes with the build work; the box only shows it.
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("txtOutput");
    m_text->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}
