#ifndef DIALOG_H
#define DIALOG_H

#include <QDialog>

namespace Ui {
class Dialog;
}

// Asks a question with OK and Cancel; built from its designer form.
class Dialog : public QDialog
{
    Q_OBJECT
public:
    explicit Dialog(QWidget *parent = nullptr);
    ~Dialog() override;

    void setText(const QString &text);
    // A smaller line under the text, saying what the question is about.
    void setDetail(const QString &detail);
    // One more answer beside OK and Cancel; exec() returns code when it is
    // chosen. The buttons then take the dialog's whole width.
    void addChoice(const QString &text, int code);
    // The accepting button's caption, "OK" unless given.
    void setAcceptText(const QString &text);

private:
    Ui::Dialog *ui;
};

#endif
