/*
 * Runs the privacy dialog: the retention months and the receipt notice on the left, and one
 * person's search, printed answer and erasure on the right. Settings are loaded in the
 * constructor, while the retention count waits until the window is first shown. A search stores
 * its cards in m_found and its query in m_foundFor; printing and erasing work only from those two
 * members, and a completed erasure clears them. Every long job runs through ComputeOffWindow or
 * RunOffWindow. A StorageError becomes a warning naming the archive, and each action that changes
 * or prints data writes a line to the activity register.
 */
#include "privacy/Privacy.h"

#include "base/Clock.h"
#include "base/TextFunctions.h"
#include "output/ListReport.h"
#include "output/ReportPrinting.h"
#include "privacy/Retention.h"
#include "storage/PrivacySettings.h"
#include "storage/StorageError.h"
#include "widgets/Activity.h"
#include "widgets/GradientPanel.h"
#include "widgets/KeyRules.h"
#include "widgets/ListBox.h"
#include "widgets/Look.h"
#include "widgets/Messages.h"
#include "widgets/OffWindowWork.h"
#include "widgets/Screen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Outer gap of the dialog, on which every panel's position depends: the banner's 952 width is 980
// less twice 14.
constexpr int Margin = 14;
// Must stay equal to the 1200 written in the refusal text in btnSalvaImpostazioniClick, or the
// message and the check will disagree.
constexpr int NoticeLimit = 1200;

// Every text box of the dialog shares this bold Verdana 10 look; maxLength caps what can be typed,
// for example 3 digits of months (up to 999) or 16 characters of fiscal code.
QLineEdit *makeBox(QWidget *parent, const QString &name, const QRect &geometry, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFont(VerdanaFont(10, true));
    box->setStyleSheet(EditBoxStyle());
    box->setMaxLength(maxLength);
    return box;
}

// The unreadable-dates part is added only when there are any, so a year with every date readable
// gives the short sentence alone.
QString previewText(const RetentionCount &count)
{
    QString text = u"Schede di visita da anonimizzare: %1"_s.arg(count.due);
    if (count.unreadableDates > 0)
        text += u", con data non leggibile: %1"_s.arg(count.unreadableDates);
    return text;
}

// A line longer than the page goes on over as many lines as it needs, at its own indent.
QStringList PageLines(const QStringList &lines)
{
    constexpr qreal Width = 262 * ReportLayout::UnitsPerMm; // the list's width less the deepest indent
    QStringList paged;
    for (const QString &line : lines) {
        // Leading spaces are measured, and only the rest is wrapped: "    Cognome: X" has indent
        // 4, and each wrapped part gets the same 4 spaces back.
        qsizetype indent = 0;
        while (indent < line.size() && line.at(indent) == u' ')
            ++indent;
        const QStringList parts = WrapReportText(line.mid(indent), u"Courier New"_s, 8, Width);
        // A line that fits is copied unchanged, indent included.
        if (parts.size() == 1) {
            paged.append(line);
            continue;
        }
        for (const QString &part : parts)
            paged.append(line.left(indent) + part);
    }
    return paged;
}

// Between the parts of an answer, as the program's messages part them.
const QString Paragraph = u"\n\r\n\r"_s;

// What became of the day copies: how many were changed too, and each that could not be.
QStringList CopyLines(const CopiesDone &copies)
{
    // With no copy treated the count line is left out; the lines for copies that failed are
    // appended in every case.
    QStringList lines;
    if (copies.treated > 0)
        lines.append(u"Copie di sicurezza aggiornate: %1."_s.arg(copies.treated));
    return lines + CopyFailureLines(copies);
}

} // namespace

QString PrivacyFailureText(const QString &file)
{
    // An empty file name, as when no archive was named, gives the general access text alone;
    // otherwise the archive name follows after a paragraph break.
    return file.isEmpty() ? AccessFailureText() : AccessFailureText() + Paragraph + u"Archivio: "_s + file;
}

TfrmPrivacy::TfrmPrivacy(QWidget *parent)
    : Dialog(u"TfrmPrivacy"_s, u" Privacy e conservazione dei dati"_s, QSize(980, 640), parent,
        Dialog::Placement::CentreOnScreen)
{
    setBackground(Palette::DialogTop, Palette::DialogBottom);
    MakeBanner(this, BannerStyle::List, QRect(Margin, Margin, 952, 46), u"Privacy e conservazione dei dati"_s);

    // A copy of WhitePanel with only its bottom colour changed, so WhitePanel itself stays as it
    // was for other screens.
    GradientLook look = WhitePanel;
    look.bottom = Palette::PanelBottom;
    const LabelLook caption { VerdanaFont(9, true), Palette::HelpInk };
    const LabelLook plain { VerdanaFont(9), Palette::HelpInk };

    // Left: retention and the notice.
    GradientPanel *keep = MakeCard(this, u"shpConservazione"_s, QRect(Margin, 70, 470, 160), look);
    MakeLabel(keep, QString(), u"Conserva le visite per mesi:"_s, QRect(12, 12, 230, 28), caption);
    m_txtMesi = makeBox(keep, u"txtMesi"_s, QRect(246, 12, 70, 28), 3);
    InstallDigitFilter(m_txtMesi, nullptr);
    m_lblAnteprima = MakeLabel(keep, u"lblAnteprima"_s, QString(), QRect(12, 50, 446, 22), plain);
    m_lblUltima = MakeLabel(keep, u"lblUltima"_s, QString(), QRect(12, 74, 446, 22), plain);
    m_btnAnonimizza = MakeButton(keep, u"btnAnonimizza"_s, u"Anonimizza ora"_s, QRect(12, 108, 200, 40));

    GradientPanel *notice = MakeCard(this, u"shpInformativa"_s, QRect(Margin, 240, 470, 330), look);
    m_chkInformativa = new QCheckBox(u"Stampa l'informativa sulla ricevuta"_s, notice);
    m_chkInformativa->setObjectName(u"chkInformativa"_s);
    m_chkInformativa->setGeometry(12, 10, 446, 24);
    m_chkInformativa->setFont(VerdanaFont(9, true));
    m_txtInformativa = new QPlainTextEdit(notice);
    m_txtInformativa->setObjectName(u"txtInformativa"_s);
    m_txtInformativa->setGeometry(12, 40, 446, 278);
    m_txtInformativa->setFont(VerdanaFont(9));
    m_txtInformativa->setStyleSheet(
        u"QPlainTextEdit { background: white; border: 1px solid %1; }"_s.arg(Palette::BoxBorder.name()));
    m_btnSalvaImpostazioni = MakeButton(this, u"btnSalvaImpostazioni"_s, u"Salva"_s, QRect(Margin, 580, 200, 40));

    // Right: one person's data.
    GradientPanel *person = MakeCard(this, u"shpPersona"_s, QRect(Margin + 482, 70, 470, 500), look);
    MakeLabel(person, QString(), u"Cognome:"_s, QRect(12, 10, 220, 20), caption);
    m_txtCognomePersona = makeBox(person, u"txtCognomePersona"_s, QRect(12, 32, 220, 28), 60);
    MakeLabel(person, QString(), u"Nome:"_s, QRect(238, 10, 220, 20), caption);
    m_txtNomePersona = makeBox(person, u"txtNomePersona"_s, QRect(238, 32, 220, 28), 60);
    MakeLabel(person, QString(), u"Codice fiscale:"_s, QRect(12, 68, 220, 20), caption);
    m_txtCodFiscPersona = makeBox(person, u"txtCodFiscPersona"_s, QRect(12, 90, 220, 28), 16);
    InstallUpperCaseAsTyped(m_txtCodFiscPersona);
    m_btnCerca = MakeButton(person, u"btnCerca"_s, u"Cerca in tutti gli archivi"_s, QRect(238, 84, 220, 40));
    m_lstSchede = new ListBox(u"lstSchede"_s, QRect(12, 134, 446, 262), person, ListBox::Order::AsGiven);
    m_lstSchede->setItemFont(QFont(u"Courier New"_s, 9));
    m_lblTrovate = MakeLabel(person, u"lblTrovate"_s, QString(), QRect(12, 404, 296, 84), plain);
    m_lblTrovate->setWordWrap(true);
    m_btnStampaPersona = MakeButton(person, u"btnStampaPersona"_s, u"Stampa"_s, QRect(318, 446, 140, 40));
    // Print and erase stay off until showFound enables them from a search result.
    m_btnStampaPersona->setEnabled(false);
    m_btnCancellaPersona
        = MakeButton(this, u"btnCancellaPersona"_s, u"Anonimizza questa persona"_s, QRect(Margin + 482, 580, 260, 40));
    m_btnCancellaPersona->setEnabled(false);
    m_btnEsci = MakeButton(this, u"btnEsci"_s, u"Chiudi"_s, QRect(Margin + 952 - 150, 580, 150, 40));

    InstallEnterMovesTo(m_txtCognomePersona, m_txtNomePersona);
    InstallEnterMovesTo(m_txtNomePersona, m_txtCodFiscPersona);

    // Each edit of the months box recounts the due visits, off the window.
    connect(m_txtMesi, &QLineEdit::textChanged, this, &TfrmPrivacy::updatePreview);
    connect(m_btnAnonimizza, &QPushButton::clicked, this, &TfrmPrivacy::btnAnonimizzaClick);
    connect(m_btnSalvaImpostazioni, &QPushButton::clicked, this, &TfrmPrivacy::btnSalvaImpostazioniClick);
    connect(m_btnCerca, &QPushButton::clicked, this, &TfrmPrivacy::btnCercaClick);
    connect(m_btnStampaPersona, &QPushButton::clicked, this, &TfrmPrivacy::btnStampaPersonaClick);
    connect(m_btnCancellaPersona, &QPushButton::clicked, this, &TfrmPrivacy::btnCancellaPersonaClick);
    connect(m_btnEsci, &QPushButton::clicked, this, [this] { closeDialog(); });

    // Runs before the window is shown; the count itself is left to showEvent.
    loadSettings();
}

void TfrmPrivacy::loadSettings()
{
    PrivacySettings settings;
    QString noticeText;
    try {
        // If either read fails, the boxes show default PrivacySettings and the default notice,
        // after a warning.
        settings = PrivacySettings::read();
        noticeText = PrivacySettings::readNotice();
    } catch (const StorageError &) {
        Messages::warning(AccessFailureText(), this);
        noticeText = PrivacySettings::defaultNotice();
    }
    // Without the blocker, setText would fire textChanged and start a count before the window is
    // up.
    const QSignalBlocker quiet(m_txtMesi);
    // No stored months (no retention) leaves the box empty.
    m_txtMesi->setText(settings.months ? QString::number(*settings.months) : QString());
    m_chkInformativa->setChecked(settings.printNotice);
    m_txtInformativa->setPlainText(noticeText);
    // An invalid date, as when no automatic run has happened yet, leaves the last-run line blank.
    if (settings.lastAutomaticRun.isValid())
        m_lblUltima->setText(
            u"Ultima anonimizzazione automatica: %1, %2 schede."_s.arg(DateText(settings.lastAutomaticRun))
                .arg(settings.lastAutomaticCount));
}

void TfrmPrivacy::showEvent(QShowEvent *event)
{
    Dialog::showEvent(event);
    // Once the window is up: the count reads every year and may show its progress over it.
    if (!m_previewShown) {
        m_previewShown = true;
        QMetaObject::invokeMethod(this, &TfrmPrivacy::updatePreview, Qt::QueuedConnection);
    }
}

std::optional<int> TfrmPrivacy::typedMonths() const
{
    const QString text = TrimmedText(m_txtMesi);
    // toInt gives 0 for text it cannot read, which callers refuse or treat as no count because it
    // is below 1.
    return text.isEmpty() ? std::nullopt : std::optional<int>(text.toInt());
}

void TfrmPrivacy::updatePreview()
{
    const std::optional<int> months = typedMonths();
    // Empty or zero months reads no file and shows the text of a default count.
    if (!months || *months < 1) {
        m_lblAnteprima->setText(previewText({}));
        return;
    }
    const QDate cutOff = RetentionCutOff(Clock::today(), *months);
    try {
        if (const auto count = ComputeOffWindow<RetentionCount>(
                this, u"Conteggio in corso..."_s, [cutOff] { return CountDueVisits(cutOff); }))
            m_lblAnteprima->setText(previewText(*count));
    } catch (const StorageError &error) {
        m_lblAnteprima->clear();
        Messages::warning(PrivacyFailureText(error.file()), this);
    }
}

void TfrmPrivacy::btnSalvaImpostazioniClick()
{
    const std::optional<int> months = typedMonths();
    // Empty months is accepted and saved as no retention; only a typed 0 is refused.
    if (months && *months < 1) {
        Messages::refuse(
            u"Attenzione: il periodo di conservazione deve essere di almeno un mese."_s, true, this, m_txtMesi);
        return;
    }
    const QString noticeText = m_txtInformativa->toPlainText();
    if (noticeText.size() > NoticeLimit) {
        Messages::refuse(u"Attenzione: l'informativa non può superare 1200 caratteri."_s, true, this, m_txtInformativa);
        return;
    }
    try {
        // Read again so that fields this dialog does not edit, such as the last automatic run, are
        // written back unchanged.
        PrivacySettings settings = PrivacySettings::read();
        settings.months = months;
        settings.printNotice = m_chkInformativa->isChecked();
        settings.write();
        PrivacySettings::writeNotice(noticeText);
    } catch (const StorageError &) {
        Messages::warning(AccessFailureText(), this);
        return;
    }
    // Register detail such as "mesi 12, informativa sulla ricevuta", or "mesi -" when no months
    // are set.
    RecordActivity(u"impostazioni_privacy"_s,
        (months ? u"mesi %1"_s.arg(*months) : u"mesi -"_s)
            + (m_chkInformativa->isChecked() ? u", informativa sulla ricevuta"_s : QString()),
        this);
    Messages::information(u"Impostazioni salvate."_s, this);
}

void TfrmPrivacy::btnAnonimizzaClick()
{
    const std::optional<int> months = typedMonths();
    if (months && *months < 1) {
        Messages::refuse(
            u"Attenzione: il periodo di conservazione deve essere di almeno un mese."_s, true, this, m_txtMesi);
        return;
    }
    // No months means retention is off, so nothing is due.
    if (!months) {
        Messages::information(u"Nessuna scheda da rendere anonima."_s, this);
        return;
    }
    const QDate cutOff = RetentionCutOff(Clock::today(), *months);
    try {
        // Counts again instead of trusting the preview label, so the confirmation names the number
        // due now.
        const auto count = ComputeOffWindow<RetentionCount>(
            this, u"Conteggio in corso..."_s, [cutOff] { return CountDueVisits(cutOff); });
        if (!count)
            return;
        m_lblAnteprima->setText(previewText(*count));
        if (count->due == 0) {
            Messages::information(u"Nessuna scheda da rendere anonima."_s, this);
            return;
        }
        if (!Messages::confirm(u"Attenzione: %1 schede di visita con data d'ingresso anteriore al %2 saranno rese "
                               u"anonime in modo definitivo. Continuare?"_s.arg(count->due)
                                   .arg(DateText(cutOff)),
                this))
            return;
    } catch (const StorageError &error) {
        Messages::warning(PrivacyFailureText(error.file()), this);
        // Refreshes the preview after the failure; the recount may warn again if the archive still
        // cannot be read.
        updatePreview();
        return;
    }
    // Annulla stops it between two cards: those already written stay anonymous, and count.
    RetentionRun run;
    RunOffWindow(this, u"Anonimizzazione in corso..."_s, [&run, cutOff] { run = AnonymiseDueVisits(cutOff); });
    // Written however the run ended, with whatever the run counted.
    RecordActivity(u"anonimizzazione"_s, RetentionRegisterDetails(cutOff, run), this);
    updatePreview();
    switch (run.end) {
    case RunEnd::Failed:
        Messages::warning(PrivacyFailureText(run.failedFile), this);
        break;
    // Cancelled: no message; the preview above already shows what is left.
    case RunEnd::Cancelled:
        break;
    case RunEnd::Done:
        Messages::information(
            (QStringList { u"Schede rese anonime: %1."_s.arg(run.visits) } + CopyLines(run.copies)).join(Paragraph),
            this);
        break;
    }
}

void TfrmPrivacy::btnCercaClick()
{
    const PersonQuery query { TrimmedText(m_txtCognomePersona), TrimmedText(m_txtNomePersona),
        TrimmedText(m_txtCodFiscPersona) };
    if (!IsCompletePersonQuery(query)) {
        // Focus goes to the surname box when neither a code nor a surname was typed, and otherwise
        // to the code box: with only a surname typed, the cursor lands on the code.
        Messages::refuse(u"Attenzione: indicare il codice fiscale oppure cognome e nome della persona."_s, true, this,
            query.fiscalCode.isEmpty() && query.surname.isEmpty() ? m_txtCognomePersona : m_txtCodFiscPersona);
        return;
    }
    try {
        const auto found
            = ComputeOffWindow<PersonCards>(this, u"Ricerca in corso..."_s, [query] { return FindPersonCards(query); });
        if (!found)
            return;
        // Both members are replaced only by a completed search; a failure keeps the previous
        // result on screen.
        m_found = *found;
        m_foundFor = query;
    } catch (const StorageError &error) {
        Messages::warning(PrivacyFailureText(error.file()), this);
        return;
    }
    showFound();
}

void TfrmPrivacy::showFound()
{
    m_lstSchede->setLines(m_found.lines);
    QString found
        = u"Schede trovate: %1 visite, %2 schede anagrafiche."_s.arg(m_found.visits.size()).arg(m_found.clients.size());
    if (m_found.sameNameWithoutCode > 0)
        found += u" Attenzione: altre %1 schede hanno lo stesso cognome e nome senza codice fiscale."_s.arg(
            m_found.sameNameWithoutCode);
    m_lblTrovate->setText(found);
    m_btnCancellaPersona->setEnabled(!m_found.visits.isEmpty() || !m_found.clients.isEmpty());
    // Printing is allowed after any completed search, even one that found nothing: the answer then
    // reports zero cards.
    m_btnStampaPersona->setEnabled(m_foundFor.has_value());
}

void TfrmPrivacy::btnStampaPersonaClick()
{
    if (!m_foundFor)
        return;
    QStringList lines;
    try {
        // The init-captures copy the query and the cards, so the work off the window never reads
        // the dialog's members.
        const auto report = ComputeOffWindow<QStringList>(this, u"Preparazione della stampa in corso..."_s,
            [query = *m_foundFor, cards = m_found] { return PersonReportLines(query, cards, Clock::today()); });
        if (!report)
            return;
        // Wrapped here, on the window's side, after the report lines come back.
        lines = PageLines(*report);
    } catch (const StorageError &error) {
        Messages::warning(PrivacyFailureText(error.file()), this);
        return;
    }
    // The register records the access only when the report was actually printed.
    if (PrintReport(this, BuildListReport(u"DATI PERSONALI CONSERVATI"_s, lines, Clock::today()))
        == PrintOutcome::Printed)
        RecordActivity(
            u"accesso_dati_persona"_s, u"%1 %2"_s.arg(m_found.visits.size()).arg(m_found.clients.size()), this);
}

void TfrmPrivacy::btnCancellaPersonaClick()
{
    if (!m_foundFor || m_found.visits.size() + m_found.clients.size() == 0)
        return;
    // Open visits are left out of the count: for example, 5 visits found with 2 still open are
    // announced as 3.
    QString question = u"Attenzione: %1 schede di visita e %2 schede anagrafiche di questa persona saranno rese "
                       u"anonime in modo definitivo, anche nelle copie di sicurezza, e i documenti allegati saranno "
                       u"eliminati."_s.arg(m_found.visits.size() - m_found.openVisits)
                           .arg(m_found.clients.size());
    // One export is named alone; two are joined with " e ".
    const QStringList exports = ExportFilesPresent();
    if (exports.size() == 1)
        question += u" Sarà eliminato anche il file esportato "_s + exports.first() + u'.';
    else if (exports.size() > 1)
        question += u" Saranno eliminati anche i file esportati "_s + exports.join(u" e "_s) + u'.';
    if (m_found.openVisits > 0)
        question += u" Visite ancora aperte, non rese anonime: %1."_s.arg(m_found.openVisits);
    if (!Messages::confirm(question + u" Continuare?"_s, this))
        return;

    ErasureOutcome erased;
    // Copies of the query and cards, as for printing; erased is filled in by the work.
    RunOffWindow(this, u"Anonimizzazione in corso..."_s,
        [&erased, query = *m_foundFor, cards = m_found] { erased = ErasePersonCards(query, cards); });
    // Never the person's name: the register would keep what was just erased.
    RecordActivity(u"cancellazione_persona"_s, ErasureRegisterDetails(erased), this);

    QStringList notRemoved;
    if (!erased.notRemoved.isEmpty())
        notRemoved.append(u"Attenzione: non è stato possibile eliminare: "_s + erased.notRemoved.join(u", "_s));
    switch (erased.end) {
    // After a failure or a cancellation, m_found and m_foundFor stay as they were, and the buttons
    // stay enabled.
    case RunEnd::Failed:
        Messages::warning((QStringList { PrivacyFailureText(erased.failedFile) } + notRemoved).join(Paragraph), this);
        return;
    case RunEnd::Cancelled:
        // Annulla: what was written no longer matches, the cards left are found again.
        if (!notRemoved.isEmpty())
            Messages::warning(notRemoved.join(Paragraph), this);
        return;
    case RunEnd::Done:
        break;
    }
    QStringList answer { u"Dati della persona resi anonimi: %1 schede di visita, %2 schede anagrafiche."_s
                             .arg(erased.visits)
                             .arg(erased.clients) };
    if (erased.openVisits > 0)
        answer.append(u"Visite ancora aperte, non rese anonime: %1."_s.arg(erased.openVisits));
    answer += CopyLines(erased.copies) + notRemoved;
    Messages::information(answer.join(Paragraph), this);
    // Cleared only after a completed erasure; showFound then empties the list and disables both
    // print and erase.
    m_found = {};
    m_foundFor.reset();
    showFound();
}
