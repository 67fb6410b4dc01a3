#ifndef AUDIOPANEL_H
#define AUDIOPANEL_H

#include "library/drivesession.h"
#include "panels/drivetreepanel.h"
#include "widgets/wavbutton.h"

#include <QModelIndex>
#include <QPair>
#include <QUrl>
#include <QVariantMap>
#include <QVector>

#include <memory>
#include <optional>

class DriveWork;
class QAction;
class QFileSystemModel;

// The audio side: the drive's SONGS folder in a tree, its four buttons
// (ADD FOLDER, ADD WAV, ADD MIDI, DELETE), its actions (on its keys, its
// context menu and the window's Audio menu), and files dropped from the
// desktop. It owns its tree and model, and asks the drive document (through
// DriveWork) for every change.
class AudioPanel : public DriveTreePanel
{
    Q_OBJECT
public:
    // The loudness files are brought to as they are copied in (LUFS, their
    // true peak kept at or below -1 dBTP); none keeps them as they are.
    void setLoudnessTarget(std::optional<double> lufs) { m_targetLufs = lufs; }

    explicit AudioPanel(DriveWork *work, QWidget *parent = nullptr);
    ~AudioPanel() override;

    QFileSystemModel *model() const { return m_model; }
    WavButton *buttons() const { return m_buttons; }

    // The tree rooted at the drive root, narrowed to SONGS once listed.
    void showDrive(const QString &root);
    // The entry current in the tree; empty for none.
    QString currentPath() const;
    // The link to the file current in the tree, or an empty string when
    // that is no regular file.
    QString linkToCurrentFile() const;

    void addActionsTo(QMenu *menu) const override;
    void updateActions() override;

signals:
    // An entry was pressed (or made current as if pressed).
    void filePressed(const QString &path, bool linkable, bool isFile);
    // Songs may link what was renamed.
    void songsChanged();
    // Make Click on a WAV file.
    void makeClickWanted(const QString &wav);

protected:
    QFileSystemModel *makeModel() override;
    QString emptyFolderText() const override;
    void narrowed() override { updateActions(); }
    void pressed(const QModelIndex &index) override;
    // Drops from the desktop onto the tree.
    bool dragEvent(QEvent *event) override;

private:
    std::optional<double> m_targetLufs;
    void createActions();
    void slFileSystemWav(WavButton::Action action);
    // The folder that ADD WAV and ADD MIDI copy into; empty for none.
    QString copyTarget() const;
    // Lets the user pick a file matching filter and copies it into target.
    void copyInto(const QString &target, const QStringList &filters, bool audio);
    // Copies each file into its folder: each through the name rule and the
    // Replace? question first, then all of them in the background, with
    // progress. With audio, FLAC, AIFF, Ogg and MP3 files become WAV files.
    using Placement = QPair<QString, QString>; // a source file, the folder it goes to
    // folders: audio folders to make first (in, named), for dropped folders.
    void copyFiles(const QVector<Placement> &placements, bool audio, const QVector<Placement> &folders = {});
    struct CopyBatch;
    // Once the drive has told which names are taken (with the songs that
    // link each) and, where this run's trash takes room, the free bytes
    // (-1: no trash), and the sources' sizes: Replace? for each, then the
    // copies on the worker.
    void askAndCopy(const std::shared_ptr<CopyBatch> &batch, const QVariantMap &taken, qint64 freeWithTrash,
                    const QVariantMap &sizes);
    static DriveSession::Outcome copyOnWorker(CopyBatch &batch, bool emptyTrash, const DriveSession::Context &context);
    // What the copies did: told, then the copy shown.
    void copied(const CopyBatch &batch);
    // The MIDI rule, unless the user opted out for this run.
    void showMidiHint();
    // Files and folders dropped on an audio folder: folders become audio
    // folders of their own, and every WAV, MIDI or other audio file goes in.
    void dropFiles(const QList<QUrl> &urls, const QString &target);
    // Renames the current WAV file or audio folder and the songs linking it.
    // F2: asks the new name, then (once the worker has found the songs
    // that link the entry) whether to rename, and queues the rename.
    void renameAudioEntry();
    void confirmRename(const QString &path, const QString &name, const QStringList &midiAndSongs);

    WavButton *m_buttons;
    QAction *m_addFolderAction = nullptr;
    QAction *m_addWavAction = nullptr;
    QAction *m_addMidiAction = nullptr;
    QAction *m_makeClickAction = nullptr;
    QAction *m_renameAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_revealAction = nullptr;
    // The MIDI rule is shown before ADD MIDI until the user opts out; for
    // this run only.
    bool m_dontShowMidiHint = false;
};

#endif
