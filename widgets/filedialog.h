#ifndef FILEDIALOG_H
#define FILEDIALOG_H

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for a name: a line edit with the proposal, ADD and CANCEL.
class FileDialog : public QDialog
{
public:
    FileDialog();

    void setText(const QString &text);
    void setInputMask(const QString &mask);
    QString text() const;
    // The caption of the button that accepts (ADD unless set).
    void setAcceptText(const QString &caption);

private:
    QLineEdit *m_edit;
    QPushButton *m_add;
    QPushButton *m_cancel;
};

#endif
