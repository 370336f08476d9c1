/*
 * Builds the start menu: three tiles, each of whose three pictures switches to one screen, and
 * icons for information, help, credits, quitting, the emergency print of who is present,
 * operators, privacy, changing operator and the maker's site. Behind it the day's work runs on
 * worker threads, chained by finished signals: startDailyBackup copies the archives while a 200 ms
 * timer shows progress, and backupFinished starts the register check after a new copy and the
 * anonymising run after any whole copy of the day. Each job has its own WorkProgress, which
 * stopDailyBackup cancels before waiting on the job, both from the destructor and at quit.
 * Failures are shown over whichever window is active.
 */
#include "app/Avvio.h"

#include "app/Info.h"
#include "app/Maker.h"
#include "app/Operatori.h"
#include "app/Splash.h"
#include "base/Clock.h"
#include "base/Session.h"
#include "base/TextFunctions.h"
#include "privacy/Privacy.h"
#include "privacy/Retention.h"
#include "storage/OperatorStore.h"
#include "storage/PrivacySettings.h"
#include "storage/StorageError.h"
#include "visits/StampaEmergenza.h"
#include "visits/UsciteNonRegistrate.h"
#include "widgets/Activity.h"
#include "widgets/ClickableImage.h"
#include "widgets/Help.h"
#include "widgets/Look.h"
#include "widgets/Messages.h"
#include "widgets/Roles.h"
#include "widgets/TMisc.h"

#include <QApplication>
#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Tile layout in panel pixels: three tiles 300 wide with 30 between them, running from 146 down to
// 556, clear of the subtitle ending at 106 and of the backup status line at 582; each tile's
// pictures sit 15 in from both sides.
constexpr int tileWidth = 300;
constexpr int tileGap = 30;
constexpr int tileTop = 146;
constexpr int tileHeight = 410;
constexpr int pictureInset = 15;
} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent)
    : Screen(u"TfrmAvvio"_s, u" Portavel"_s, Screen::Kind::Maximized, QSize(995, 692), parent)
{
    // Title, subtitle and logo are decoration: plain pictures that do not react.
    MakePicture(panel(), u"imgLogo"_s, u":/img/avvio_logo.svg"_s, QRect(205, 14, 90, 90));
    MakePicture(panel(), u"imgTitolo"_s, u":/img/avvio_titolo.svg"_s, QRect(305, 18, 500, 62));
    MakePicture(panel(), u"imgSottotitolo"_s, u":/img/avvio_sottotitolo.svg"_s, QRect(305, 80, 500, 26));

    // Centres the row of three tiles, 960 wide with their two gaps; a panel 995 wide, for
    // instance, gives (995 − 960) / 2 = 17, the half pixel dropped.
    const int left = (panel()->width() - 3 * tileWidth - 2 * tileGap) / 2;
    // Captureless lambdas, so they convert to the plain function pointer addTile takes; each
    // screen is looked up only when a tile is clicked, not while the menu is built.
    addTile(u"Anagrafica"_s, left, [] { return Screen::of(ScreenId::Anagrafica); });
    addTile(u"Registro"_s, left + tileWidth + tileGap, [] { return Screen::of(ScreenId::MenuRegistro); });
    addTile(u"Riepilogo"_s, left + 2 * (tileWidth + tileGap), [] { return Screen::of(ScreenId::MenuRiepilogo); });

    ClickableImage *info = addImage(u"imgInfo"_s, u":/img/icona_info.svg"_s, QRect(12, 12, 56, 56));
    info->setToolTip(u"Informazioni"_s);
    connect(info, &ClickableImage::clicked, this, &TfrmAvvio::imgInfoClick);
    ClickableImage *guida = addImage(u"imgGuida"_s, u":/img/icona_guida.svg"_s, QRect(927, 12, 56, 56));
    guida->setToolTip(u"Guida"_s);
    connect(guida, &ClickableImage::clicked, this, [this] { ShowHelp(this, HelpTopic::Avvio); });
    ClickableImage *crediti = addImage(u"imgSplash"_s, u":/img/icona_crediti.svg"_s, QRect(12, 624, 56, 56));
    crediti->setToolTip(u"Crediti"_s);
    connect(crediti, &ClickableImage::clicked, this, &TfrmAvvio::imgSplashClick);
    ClickableImage *esci = addImage(u"imgEsci"_s, u":/img/icona_esci.svg"_s, QRect(927, 624, 56, 56));
    esci->setToolTip(u"Esci"_s);
    connect(esci, &ClickableImage::clicked, this, &TfrmAvvio::imgEsciClick);
    ClickableImage *emergenza = addImage(u"imgEmergenza"_s, u":/img/icona_emergenza.svg"_s, QRect(859, 12, 56, 56));
    emergenza->setToolTip(u"Stampa immediata dell'elenco delle persone presenti in sede."_s);
    connect(emergenza, &ClickableImage::clicked, this, [this] { PrintEmergencyList(this); });
    m_imgOperatori = addImage(u"imgOperatori"_s, u":/img/icona_operatori.svg"_s, QRect(80, 12, 56, 56));
    m_imgOperatori->setToolTip(u"Gestione degli operatori e dei loro permessi."_s);
    connect(m_imgOperatori, &ClickableImage::clicked, this, &TfrmAvvio::imgOperatoriClick);
    m_imgPrivacy = addImage(u"imgPrivacy"_s, u":/img/icona_privacy.svg"_s, QRect(148, 12, 56, 56));
    m_imgPrivacy->setToolTip(
        u"Conservazione dei dati, informativa, accesso e cancellazione dei dati di una persona."_s);
    connect(m_imgPrivacy, &ClickableImage::clicked, this, &TfrmAvvio::imgPrivacyClick);
    m_imgCambiaOperatore
        = addImage(u"imgCambiaOperatore"_s, u":/img/icona_cambiaoperatore.svg"_s, QRect(859, 624, 56, 56));
    m_imgCambiaOperatore->setToolTip(u"Termina la sessione e torna alla schermata di accesso."_s);
    connect(m_imgCambiaOperatore, &ClickableImage::clicked, this, &TfrmAvvio::imgCambiaOperatoreClick);
    ClickableImage *sito = addImage(u"imgSito"_s, u":/img/banner_sito.svg"_s, QRect(217, 626, 560, 46));
    connect(sito, &ClickableImage::clicked, this, &TfrmAvvio::imgSitoClick);

    m_lblCopiaSicurezza = MakeLabel(panel(), u"lblCopiaSicurezza"_s, QString(), QRect(217, 582, 560, 24),
        { VerdanaFont(9), Palette::HelpInk, Qt::AlignCenter });
    // The status line is refreshed five times a second while the copy runs: the timer is started
    // in startDailyBackup and stopped in backupFinished.
    m_backupStatus.setInterval(200);
    connect(&m_backupStatus, &QTimer::timeout, this, &TfrmAvvio::showBackupProgress);
    connect(&m_backup, &QFutureWatcher<BackupOutcome>::finished, this, &TfrmAvvio::backupFinished);
    connect(&m_registerCheck, &QFutureWatcher<RegisterCheck>::finished, this, &TfrmAvvio::registerCheckFinished);
    connect(&m_anonymising, &QFutureWatcher<RetentionRun>::finished, this, &TfrmAvvio::anonymisingFinished);
    // At quit the worker jobs are cancelled and joined while this menu and its progress objects
    // still exist; the destructor does the same, and that second call finds nothing left running.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TfrmAvvio::stopDailyBackup);
}

TfrmAvvio::~TfrmAvvio()
{
    // The worker lambdas capture this and write to the member WorkProgress objects, so they must
    // end before the members are destroyed.
    stopDailyBackup();
}

void TfrmAvvio::startDailyBackup()
{
    // A second login while the copy still runs starts nothing new and does not offer the open
    // visits again.
    if (m_backup.isRunning())
        return;
    // The day is fixed here and handed to the worker by value, so a copy running past midnight
    // still belongs to the day it started on, and backupFinished reports that same day.
    m_backupDay = Clock::today();
    // Asked before the copy starts: once it has, today's folder is there.
    const bool firstLoginOfDay = !IsDayCopied(m_backupDay);
    // Reset before the job starts, so the first status line does not carry the previous copy's
    // progress.
    m_backupProgress.reset();
    m_backup.setFuture(QtConcurrent::run([this, day = m_backupDay] {
        const WorkProgress::Scope scope(m_backupProgress);
        return BackUpArchives(day);
    }));
    // Shown at once rather than after the timer's first 200 ms tick.
    showBackupProgress();
    m_backupStatus.start();
    // At the day's first login (and once a day however often the day's copy fails), over the start
    // menu once the login is done: visits left open on earlier days.
    if (firstLoginOfDay && m_exitsOfferedDay != m_backupDay) {
        m_exitsOfferedDay = m_backupDay;
        // Deferred to the event loop with a zero delay, so startDailyBackup returns before the
        // dialog opens.
        QTimer::singleShot(
            0, this, [this] { TfrmUsciteNonRegistrate::showFor(this, TfrmUsciteNonRegistrate::Opening::AtLogin); });
    }
}

void TfrmAvvio::stopDailyBackup()
{
    // Anonymising is stopped first and its register line written here directly;
    // anonymisingFinished clears the pending flag, so a finished signal delivered later returns at
    // once.
    if (m_anonymisingPending) {
        // Stops between two cards: those written stay anonymous, the rest wait for the next login.
        m_anonymisingProgress.cancel();
        m_anonymising.waitForFinished();
        anonymisingFinished();
    }
    // The register check is only cancelled and joined; no register line is written for it here.
    if (m_registerCheck.isRunning()) {
        m_registerProgress.cancel();
        m_registerCheck.waitForFinished();
    }
    if (!m_backup.isRunning())
        return;
    // The cancel goes through the progress object the worker's Scope holds; waitForFinished then
    // blocks this thread until the job has returned.
    m_backupProgress.cancel();
    m_backup.waitForFinished();
}

void TfrmAvvio::startDailyAnonymising()
{
    // Running, or ended but not yet recorded: a second run would overwrite m_cutOff before the
    // first run's register line is written.
    if (m_anonymisingPending)
        return;
    PrivacySettings settings;
    try {
        // An unreadable settings file skips today's run without a message; the next login tries
        // again.
        settings = PrivacySettings::read();
    } catch (const StorageError &) {
        return;
    }
    const QDate today = Clock::today();
    // No retention period, a period under one month, or a run already done today: nothing to do.
    // lastAutomaticRun is written only after a run that neither failed nor was cancelled, so such
    // a run is due again at the next login of the same day.
    if (!settings.months || *settings.months < 1 || settings.lastAutomaticRun == today)
        return;
    // Kept in a member because anonymisingFinished writes the same cut-off into the register line.
    m_cutOff = RetentionCutOff(today, *settings.months);
    m_anonymisingProgress.reset();
    // Set before the job starts and cleared only in anonymisingFinished, which keeps each run to
    // one register line.
    m_anonymisingPending = true;
    m_anonymising.setFuture(QtConcurrent::run([this, cutOff = m_cutOff] {
        const WorkProgress::Scope scope(m_anonymisingProgress);
        return AnonymiseDueVisits(cutOff);
    }));
}

void TfrmAvvio::anonymisingFinished()
{
    // Reached both from the finished signal and from stopDailyBackup; the flag lets only the first
    // call through.
    if (!m_anonymisingPending)
        return;
    m_anonymisingPending = false;
    const RetentionRun run = m_anonymising.result();
    // Every ending, cancelled or failed included, gets its register line before anything else is
    // decided.
    RecordActivity(u"anonimizzazione"_s, RetentionRegisterDetails(m_cutOff, run), this);
    // Cancelled: the program is ending, and the rest waits for the next login.
    if (run.end == RunEnd::Cancelled)
        return;
    QStringList problems;
    // A failed run leaves lastAutomaticRun as it was, so the run stays due; a whole run records
    // today's date and its count of visits, and failing to write those becomes a problem line too.
    if (run.end == RunEnd::Failed) {
        problems.append(PrivacyFailureText(run.failedFile));
    } else {
        try {
            PrivacySettings settings = PrivacySettings::read();
            settings.lastAutomaticRun = Clock::today();
            settings.lastAutomaticCount = run.visits;
            settings.write();
        } catch (const StorageError &error) {
            problems.append(PrivacyFailureText(error.file()));
        }
    }
    // The run's copy failures are added whether the run itself failed or not.
    problems += CopyFailureLines(run.copies);
    // All problems go into a single warning over the window in use.
    if (!problems.isEmpty())
        warnOverWork(problems.join(u"\n\r\n\r"_s));
}

void TfrmAvvio::showBackupProgress()
{
    // 100 only once the copy is whole: the last reads check it.
    const int percent = std::min(99, m_backupProgress.permille() / 10);
    m_lblCopiaSicurezza->setText(u"Copia di sicurezza in corso... %1%"_s.arg(percent));
}

void TfrmAvvio::backupFinished()
{
    // Stopped before the outcome is written, so no later tick overwrites it with a percentage.
    m_backupStatus.stop();
    m_lblCopiaSicurezza->clear();
    // AlreadyDone and Stopped leave the line empty and record nothing.
    switch (m_backup.result()) {
    case BackupOutcome::Done:
        m_lblCopiaSicurezza->setText(
            u"Copia di sicurezza del "_s + m_backupDay.toString(u"dd/MM/yyyy"_s) + u" completata."_s);
        RecordActivity(u"copia_sicurezza"_s, m_backupDay.toString(u"yyyy-MM-dd"_s), this);
        // The day's first copy makes it the day's first login: the register is checked once a day,
        // against the copy just made too.
        startRegisterCheck();
        break;
    case BackupOutcome::Failed:
        RecordActivity(u"copia_sicurezza"_s, u"non riuscita"_s, this);
        warnOverWork(u"Attenzione: non è stato possibile eseguire la copia di sicurezza degli archivi."_s);
        break;
    case BackupOutcome::AlreadyDone:
    case BackupOutcome::Stopped:
        break;
    }
    // Only once the day's copy is whole: the run then changes it too, so no copy brings back what it made
    // anonymous.
    if (m_backup.result() == BackupOutcome::Done || m_backup.result() == BackupOutcome::AlreadyDone)
        startDailyAnonymising();
}

void TfrmAvvio::startRegisterCheck()
{
    // Only one check at a time; a copy finishing while one runs starts no second.
    if (m_registerCheck.isRunning())
        return;
    m_registerProgress.reset();
    // CheckRegister runs on a worker thread; its result, or the exception it throws, reaches
    // registerCheckFinished through the watcher.
    m_registerCheck.setFuture(QtConcurrent::run([this] {
        const WorkProgress::Scope scope(m_registerProgress);
        return CheckRegister();
    }));
}

void TfrmAvvio::registerCheckFinished()
{
    RegisterCheck check;
    try {
        // result() rethrows here what the worker threw: a cancellation records nothing, a storage
        // failure records the check as failed and warns.
        check = m_registerCheck.result();
    } catch (const WorkCancelled &) {
        return;
    } catch (const StorageError &) {
        RecordActivity(u"verifica_registro"_s, u"non riuscita"_s, this);
        warnOverWork(AccessFailureText());
        return;
    }
    RecordActivity(u"verifica_registro"_s, RegisterCheckDetails(check), this);
    // Every completed check is recorded; only a register that is not intact is also shown.
    if (!check.intact())
        warnOverWork(RegisterCheckText(check));
}

void TfrmAvvio::warnOverWork(const QString &text)
{
    // activeWindow is null when no window of the program has the focus; the warning then sits over
    // this menu.
    QWidget *over = QApplication::activeWindow();
    Messages::warning(text, over ? over : this);
}

void TfrmAvvio::addTile(const QString &field, int x, Screen *(*target)())
{
    // The card is the tile's background, made first so the three pictures, later children of the
    // same panel, lie on top of it.
    MakeCard(panel(), u"shp"_s + field, QRect(x, tileTop, tileWidth, tileHeight), TileCard);

    const QString lower = field.toLower();
    const int inner = x + pictureInset;
    const int innerWidth = tileWidth - 2 * pictureInset;
    // Resource paths come from the lower-cased field: "Registro" gives :/img/tile_registro.svg,
    // :/img/btn_registro.svg and :/img/inf_registro.svg; all three pictures get the same click
    // target.
    ClickableImage *images[] = {
        addImage(u"img"_s + field, u":/img/tile_"_s + lower + u".svg"_s, QRect(inner, tileTop + 16, innerWidth, 200)),
        addImage(u"btn"_s + field, u":/img/btn_"_s + lower + u".svg"_s, QRect(inner, tileTop + 236, innerWidth, 50)),
        addImage(u"inf"_s + field, u":/img/inf_"_s + lower + u".svg"_s, QRect(inner, tileTop + 304, innerWidth, 76)),
    };
    for (ClickableImage *image : images)
        connect(image, &ClickableImage::clicked, this, [this, target] { switchTo(target()); });
}

ClickableImage *TfrmAvvio::addImage(const QString &name, const QString &resource, const QRect &geometry)
{
    // The panel is the parent, so Qt deletes the image along with it.
    return new ClickableImage(name, resource, geometry, panel());
}

void TfrmAvvio::imgEsciClick()
{
    // Ends the event loop; aboutToQuit then runs stopDailyBackup.
    QApplication::quit();
}

void TfrmAvvio::imgSitoClick()
{
    TMisc::Open(QUrl(MakerWebAddress()));
}

void TfrmAvvio::imgInfoClick()
{
    // Modal: exec blocks until the dialog closes, and the dialog is destroyed when the method
    // returns.
    TfrmInfo dlg(this);
    dlg.exec();
}

void TfrmAvvio::imgSplashClick()
{
    TfrmSplash dlg(this);
    dlg.exec();
}

void TfrmAvvio::onShow()
{
    // Run at each showing and again after the operators dialog, where roles can change.
    ApplyRole(m_imgOperatori);
    ApplyRole(m_imgPrivacy);
    // Without operators there is nobody to change: the start menu stays as it always was.
    m_imgCambiaOperatore->setVisible(OperatorStore::configured());
}

void TfrmAvvio::imgOperatoriClick()
{
    TfrmOperatori dlg(this);
    dlg.exec();
    // Reapplied because the dialog may have changed the session's role or added the first
    // operator, which makes the change-operator icon appear.
    onShow();
}

void TfrmAvvio::imgPrivacyClick()
{
    TfrmPrivacy dlg(this);
    dlg.exec();
}

void TfrmAvvio::imgCambiaOperatoreClick()
{
    // Recorded before Session::logOut, while the leaving operator's session is still open.
    RecordActivity(u"cambio_operatore"_s, QString(), this);
    Session::logOut();
    // The login emptied its boxes when this operator came in.
    switchTo(Screen::of(ScreenId::Password));
}

void TfrmAvvio::onClose()
{
    // Closing the start menu ends the program, as the exit icon does.
    QApplication::quit();
}
