#include "widgets/dialog.h"

#include "ui_dialog.h"

#include <QPushButton>

Dialog::Dialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Dialog)
{
    ui->setupUi(this);
}

Dialog::~Dialog()
{
    delete ui;
}

void Dialog::setText(const QString &text)
{
    ui->label->setText(text);
}

void Dialog::addChoice(const QString &text, int code)
{
    QPushButton *button = ui->buttonBox->addButton(text, QDialogButtonBox::ActionRole);
    connect(button, &QPushButton::clicked, this, [this, code] { done(code); });
    ui->buttonBox->setGeometry(10, 100, 371, 32);
}
