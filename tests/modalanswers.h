#ifndef MODALANSWERS_H
#define MODALANSWERS_H

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <queue>

// Answers the modal dialogs that an action opens, in order, the way a user
// would: each answer acts on the next modal dialog that appears. What each
// dialog showed is kept in `seen` as "title | text".
class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget *)>;

    ModalAnswers();
    ModalAnswers &then(Answer answer);
    // Progress dialogs that show meanwhile (slow work) are left to finish,
    // not taken for the next dialog to answer.
    ModalAnswers &waitingOutProgress()
    {
        m_waitOutProgress = true;
        return *this;
    }

    // Ready-made answers.
    static Answer type(const QString &text, const QString &accept = QStringLiteral("ADD")); // name dialog: type text, press accept
    static Answer press(const QString &caption); // a button by caption: ADD, CANCEL, OK, Cancel
    static Answer escape();
    static Answer pick(const QString &path);  // file dialog: choose this file
    static Answer pickSeveral(const QStringList &paths); // file dialog: these files of one folder
    static Answer checkBoxThenOk(int clicks); // click the check box n times, then OK

    bool allAnswered() const { return m_answers.empty(); }
    QStringList seen;
    // The line under each dialog's text (a message's informative text, a
    // question's detail) in the order seen; empty where there was none.
    QStringList details;

private:
    void poll();
    static QString describe(QWidget *modal);

    std::queue<Answer> m_answers;
    QPointer<QWidget> m_last;
    bool m_waitOutProgress = false;
    QTimer m_timer;
};

Q_DECLARE_METATYPE(ModalAnswers::Answer)

#endif
