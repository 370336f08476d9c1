#pragma once
// TfrmAvvio: the start menu. Three tiles lead to the registry, the visit register and the
// summaries; closing it ends the program. The day's copy of the archives runs behind it, with its
// status line lblCopiaSicurezza, and then the day's check of the activity register.

#include "base/WorkProgress.h"
#include "privacy/Retention.h"
#include "storage/ArchiveBackup.h"
#include "storage/RegisterCheck.h"
#include "widgets/Screen.h"

#include <QFutureWatcher>
#include <QTimer>

class ClickableImage;
class QLabel;

class TfrmAvvio : public Screen
{
    Q_OBJECT

public:
    explicit TfrmAvvio(QWidget *parent = nullptr);
    ~TfrmAvvio() override;

    // Starts the day's copy of the archives on a worker thread, unless one is running.
    void startDailyBackup();
    // Stops a running copy, and the work that follows it, and waits for them: the unfinished day
    // folder is removed, so the next login tries again.
    void stopDailyBackup();

protected:
    void onShow() override;
    void onClose() override;

private:
    // One tile: its picture, title button and description, all leading to the same screen.
    void addTile(const QString &field, int x, Screen *(*target)());
    ClickableImage *addImage(const QString &name, const QString &resource, const QRect &geometry);

    void imgEsciClick();
    void imgSitoClick();
    void imgInfoClick();
    void imgSplashClick();
    void imgOperatoriClick();
    void imgCambiaOperatoreClick();
    void imgPrivacyClick();
    void showBackupProgress();
    void backupFinished();
    // Once a day, after the day's copy: the activity register against its chain and the day copies,
    // on a worker thread; its outcome goes into the register, and a fault is shown.
    void startRegisterCheck();
    void registerCheckFinished();
    // A warning over whatever window the operator is working in: a failure must not go unseen.
    void warnOverWork(const QString &text);
    // Once a day, after the day's copy: visits older than the office keeps them become anonymous,
    // on a worker thread.
    void startDailyAnonymising();
    // Writes the run's register line, however it ended, once: from the finished signal, or at once
    // when the program ends and stops it.
    void anonymisingFinished();

    ClickableImage *m_imgOperatori;
    ClickableImage *m_imgCambiaOperatore;
    ClickableImage *m_imgPrivacy;
    QLabel *m_lblCopiaSicurezza;
    WorkProgress m_backupProgress;
    QFutureWatcher<BackupOutcome> m_backup;
    QTimer m_backupStatus;
    QDate m_backupDay;
    QDate m_exitsOfferedDay;
    WorkProgress m_registerProgress;
    QFutureWatcher<RegisterCheck> m_registerCheck;
    WorkProgress m_anonymisingProgress;
    QFutureWatcher<RetentionRun> m_anonymising;
    bool m_anonymisingPending = false; // started and not yet recorded
    QDate m_cutOff;
};
