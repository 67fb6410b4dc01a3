#ifndef FILEDIALOG_H
#define FILEDIALOG_H

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a name: a line edit with the proposal, ADD and CANCEL.
class FileDialog : public QDialog
{
    Q_OBJECT

public:
    FileDialog();

    void setText(const QString &text);
    void setInputMask(const QString &mask);
    QString text() const;
    // The caption of the button that accepts (ADD unless set).
    void setAcceptText(const QString &caption);
    // What the name is for and where it goes ("New playlist in PLAYLIST:"),
    // shown above the box.
    void setPrompt(const QString &prompt);

private:
    QLabel *m_prompt;
    QLineEdit *m_edit;
    QPushButton *m_add;
    QPushButton *m_cancel;
};

#endif
