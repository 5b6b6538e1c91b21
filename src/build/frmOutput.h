#pragma once
// The Debug Output panel, docked under the key "frmOutput"; hidden after start-up.
#include <QWidget>

class QPlainTextEdit;

class frmOutput : public QWidget {
    Q_OBJECT
public:
    explicit frmOutput(QWidget* parent = nullptr);

private:
    QPlainTextEdit* m_text;
};
