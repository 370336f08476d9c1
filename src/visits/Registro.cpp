/*
 * Shows and edits one visit card of a year's visit file on top of RecordEditor, and records exits
 * scanned from receipts. The constructor lays out a record bar, a column of command buttons and
 * one panel per card section, each field getting a labelled box kept in m_boxes at its field's
 * index, plus a quick-exit box inside the exit panel. showCard and currentCard move a card into
 * and out of those boxes in field order, and saving checks the card, each box's storable text and
 * a future entry date before storeCard gets the stored form. A quick exit goes through
 * ParseExitCode, a year check against the open file and RecordQuickExit, and its outcome stays in
 * a label beside the box. Lists and searches run as modal dialogs whose chosen card goes to
 * takeChosen.
 */
#include "visits/Registro.h"

#include "base/Clock.h"
#include "base/Session.h"
#include "base/TextFunctions.h"
#include "checks/CodFisc.h"
#include "clients/TrovaClienti.h"
#include "storage/StorableText.h"
#include "storage/VisitFile.h"
#include "visits/EntratiOggi.h"
#include "visits/ExpVisite.h"
#include "visits/NonUsciti.h"
#include "visits/QuickExit.h"
#include "visits/StampaVisita.h"
#include "visits/TrovaVisite.h"
#include "visits/UscitiOggi.h"
#include "visits/VisitCardLabels.h"
#include "visits/VisitCardRules.h"
#include "widgets/Activity.h"
#include "widgets/ClickableImage.h"
#include "widgets/FocusFrame.h"
#include "widgets/GradientPanel.h"
#include "widgets/Help.h"
#include "widgets/HintLine.h"
#include "widgets/KeyRules.h"
#include "widgets/Look.h"
#include "widgets/Messages.h"
#include "widgets/Roles.h"
#include "widgets/StorableBoxes.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

// Section geometry in pixels: rows advance by RowPitch, leaving 8 between boxes of BoxHeight, and
// labels end at LabelLeft + LabelWidth = 212, ten pixels before the boxes start at BoxLeft.
constexpr int RowPitch = 34;
constexpr int BoxHeight = 26;
constexpr int HeaderHeight = 26;
constexpr int LabelLeft = 12;
constexpr int LabelWidth = 200;
constexpr int BoxLeft = 222;
// The sections start 12 pixels right of the button column, which runs from 8 to 240.
constexpr int SectionLeft = 252;
constexpr int SectionWidth = 735;

// Taken from Clock, the same source that btnSalvaClick and recordScannedExit use for today.
QString today()
{
    return DateText(Clock::today());
}

// With an empty year, as the constructor passes before openYear, the caption ends right after
// "anno ".
QString captionFor(const QString &year)
{
    return u" Portavel - Archivio Visite anno "_s + year;
}

QString currentTime()
{
    return TimeText(Clock::now().time());
}

// One field's line in a section. A row with no image leaves slot unused unless byF2 is set; in the
// table every row with byF2 also has an image.
struct Row
{
    VisitField field;
    int width;
    // The picture beside the box, if any.
    const char16_t *image = nullptr;
    const char16_t *icon = nullptr;
    const char16_t *hint = nullptr;
    void (TfrmRegistro::*slot)() = nullptr;
    // F2 in the box does what the image does.
    bool byF2 = false;
};

// Widths shared by many rows; Long also places the quick-exit box so that its right edge lines up
// with the long boxes.
constexpr int Long = 465;
constexpr int Medium = 300;

const char16_t *const DateHint = u"Inserisci data corrente.";
const char16_t *const TimeHint = u"Inserisci ora corrente.";
const char16_t *const ImportHint = u"Importa dati da Archivio Anagrafico.";

// Converts the tables' null-terminated UTF-16 literals; it is only called with entries that the
// tables fill.
QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Changes only the label's text colour and keeps the rest of its palette.
void setInk(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

// The hint line is raised last so that the widgets created after it, which Qt stacks above earlier
// siblings, do not cover it.
TfrmRegistro::TfrmRegistro(QWidget *parent)
    : RecordEditor(u"TfrmRegistro"_s, captionFor(QString()), u"Pronto per archiviare una nuova scheda..."_s, parent)
{
    buildRecordBar();
    buildButtons();
    buildSections();

    m_lblFile = MakeHiddenLabel(panel(), u"lblFile"_s);
    hintLine()->raise();
}

// The record bar's card is registered with the hint line as a background, as each section panel
// and header is; the bar inside gets the widths 32, 64 and 32.
void TfrmRegistro::buildRecordBar()
{
    GradientPanel *bar = MakeCard(panel(), u"shpRecord"_s, QRect(8, 6, 232, 56),
        { Qt::white, Palette::LightSteelBlue, Palette::SteelBlue, 1, 6 });
    hintLine()->addBackground(bar);
    makeRecordBar(bar, QPoint(8, 0), bar->height(), { 32, 64, 32 });
}

// Translucent so that the panel's gradient shows around the icon.
ClickableImage *TfrmRegistro::makeImage(
    QWidget *parent, const QString &name, const QString &icon, const QRect &geometry)
{
    auto *image = new ClickableImage(name, icon, geometry, parent);
    image->setAttribute(Qt::WA_TranslucentBackground);
    return image;
}

void TfrmRegistro::buildButtons()
{
    struct Button
    {
        const char16_t *name;
        const char16_t *caption;
        const char16_t *icon;
        const char16_t *hint;
        void (TfrmRegistro::*slot)();
        bool groupStart;
    };
    const Button buttons[] = {
        { u"btnNuovo", u"Nuovo", u":/img/reg_nuovo.svg",
            u"Prepara la schermata per la registrazione di una nuova scheda.", &TfrmRegistro::btnNuovoClick, false },
        { u"btnSalva", u"Salva", u":/img/reg_salva.svg", u"Salva la scheda corrente in archivio.",
            &TfrmRegistro::btnSalvaClick, false },
        { u"btnTrova", u"Trova", u":/img/reg_trova.svg", u"Trova una scheda in archivio.", &TfrmRegistro::btnTrovaClick,
            false },
        { u"btnNonUsciti", u"Visitatori non ancora usciti", u":/img/reg_nonusciti.svg",
            u"Visualizza l'elenco dei Visitatori non ancora usciti.", &TfrmRegistro::btnNonUscitiClick, true },
        { u"btnEntratiOggi", u"Visitatori entrati oggi", u":/img/reg_entrati.svg",
            u"Visualizza l'elenco dei Visitatori entrati oggi.", &TfrmRegistro::btnEntratiOggiClick, false },
        { u"btnUscitiOggi", u"Visitatori usciti oggi", u":/img/reg_usciti.svg",
            u"Visualizza l'elenco dei Visitatori usciti oggi.", &TfrmRegistro::btnUscitiOggiClick, false },
        { u"btnStampa", u"Stampa", u":/img/reg_stampa.svg", u"Stampa la scheda corrente.",
            &TfrmRegistro::btnStampaClick, true },
        { u"btnExcel", u"Esporta archivio in Excel", u":/img/reg_excel.svg",
            u"Esporta le schede in archivio in un file di Microsoft Excel.", &TfrmRegistro::btnExcelClick, false },
        { u"btnGuida", u"Guida", u":/img/reg_guida.svg", u"Visualizza la guida in linea.", &TfrmRegistro::btnGuidaClick,
            true },
        { u"btnEsci", u"Esci", u":/img/reg_esci.svg", u"Esci da questa schermata di lavoro.",
            &TfrmRegistro::btnEsciClick, false },
    };
    // Buttons are 48 high at a pitch of 54 from y 72, just below the record bar ending at 62, and
    // a group start adds 12: btnNonUsciti, the fourth, sits at 72 + 3 * 54 + 12 = 246.
    int top = 72;
    for (const Button &b : buttons) {
        if (b.groupStart)
            top += 12;
        QPushButton *button = MakeButton(
            panel(), text(b.name), text(b.caption), QRect(8, top, 232, 48), ButtonStyle::Command, text(b.icon));
        hintLine()->addHint(button, text(b.hint));
        connect(button, &QPushButton::clicked, this, b.slot);
        top += 54;
    }
}

// Each row gets a right-aligned label and a box whose maximum length is the field's capacity in
// the record layout, so a box never holds more characters than the record has room for.
void TfrmRegistro::buildSections()
{
    const QFont labelFont = VerdanaFont(10, true);
    const QFont boxFont = VerdanaFont(12, true);
    QList<QWidget *> cycle;

    using F = VisitField;
    using R = TfrmRegistro;
    // One list of rows per part of the card; each part is headed by its rows' section.
    const QList<QList<Row>> sections = {
        {
            { F::DataEnt, 130, u"impDataEnt", u":/img/reg_data.svg", DateHint, &R::impDataEntClick, true },
            { F::OraEnt, 80, u"impOraEnt", u":/img/reg_ora.svg", TimeHint, &R::impOraEntClick, true },
            { F::OperatoreEnt, Long, u"impOperatoreEnt", u":/img/reg_importa.svg", ImportHint,
                &R::impOperatoreEntClick },
        },
        {
            { F::Cognome, Long },
            { F::Nome, Long, u"impVisitatore", u":/img/reg_importa.svg", ImportHint, &R::impVisitatoreClick },
            { F::CodFisc, 230, u"impCodFisc", u":/img/reg_codfisc.svg", u"Controlla codice fiscale.",
                &R::impCodFiscClick },
            { F::Motivo, Long },
            { F::Tessera, Medium },
            { F::TipoDoc, Long },
            { F::NumDoc, Medium },
            { F::EnteRil, Long },
            { F::TelCel, Medium },
            { F::Note, Long },
        },
        {
            { F::DataUsc, 130, u"impDataUsc", u":/img/reg_data.svg", DateHint, &R::impDataUscClick, true },
            { F::OraUsc, 80, u"impOraUscita", u":/img/reg_ora.svg", TimeHint, &R::impOraUscitaClick, true },
            { F::OperatoreUsc, Long, u"impOperatoreUscita", u":/img/reg_importa.svg", ImportHint,
                &R::impOperatoreUscitaClick },
        },
    };

    // Panels stack from y 6, 8 apart, each header + 8 + rows * 34 + 2 high: the three-row entry
    // section is 26 + 8 + 102 + 2 = 138, so the visitor section starts at 152.
    int top = 6;
    // Kept so that the quick-exit box and its label can be placed inside the exit section.
    GradientPanel *exitShape = nullptr;
    for (const QList<Row> &rows : sections) {
        const QString title = VisitFieldSection(rows.first().field);
        const int height = HeaderHeight + 8 + int(rows.size()) * RowPitch + 2;
        GradientPanel *shape = MakeCard(panel(), u"shp"_s + title.at(0) + LowerAZ(title.mid(1)),
            QRect(SectionLeft, top, SectionWidth, height),
            { Qt::white, Palette::SectionBottom, Palette::SteelBlue, 1, 8 });
        hintLine()->addBackground(shape);
        if (rows.first().field == F::DataUsc)
            exitShape = shape;

        QLabel *header = MakeSectionHeader(shape, title, HeaderHeight);
        hintLine()->addBackground(header);

        int y = HeaderHeight + 8;
        for (const Row &row : rows) {
            MakeLabel(shape, QString(), VisitFieldLabel(row.field), QRect(LabelLeft, y, LabelWidth, BoxHeight),
                { labelFont, Palette::Navy, Qt::AlignRight | Qt::AlignVCenter });

            auto *edit = new QLineEdit(shape);
            edit->setObjectName(VisitBoxName(row.field));
            edit->setGeometry(BoxLeft, y, row.width, BoxHeight);
            edit->setFont(boxFont);
            edit->setMaxLength(TSchedaVisita::layout().capacity(int(row.field)));
            edit->setStyleSheet(EditBoxStyle());
            // Stored by field value, so m_boxes ends up in field order whatever order the rows
            // come in; currentCard, showCard and the Enter cycle all rely on that order.
            m_boxes[std::size_t(row.field)] = edit;
            // btnSalvaClick uses these captions to name a box whose text cannot be stored.
            m_captions[std::size_t(row.field)] = CaptionOfLabel(VisitFieldLabel(row.field));
            AttachFocusFrame(edit);

            if (row.image) {
                ClickableImage *image
                    = makeImage(shape, text(row.image), text(row.icon), QRect(BoxLeft + row.width + 8, y - 1, 28, 28));
                hintLine()->addHint(image, text(row.hint));
                connect(image, &ClickableImage::clicked, this, row.slot);
            }
            // A widget shortcut fires only while this box has focus, so F2 fills just the date or
            // time box being typed in.
            if (row.byF2) {
                auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), edit);
                f2->setContext(Qt::WidgetShortcut);
                connect(f2, &QShortcut::activated, this, row.slot);
            }
            y += RowPitch;
        }
        top += height + 8;
    }

    // The Enter cycle follows m_boxes, that is field order.
    for (QLineEdit *edit : m_boxes)
        cycle.append(edit);
    InstallEnterCycle(cycle);
    InstallUpperCaseAsTyped(box(VisitField::CodFisc));

    // Beside the exit's date and time, and outside the card's Enter cycle: a reader's Enter records
    // the exit and leaves the box ready for the next scan.
    const int quickTop = HeaderHeight + 8;
    // The label spans 390 to 521, just past the exit date's image, which ends at 222 + 130 + 8 +
    // 28 = 388; the box then spans BoxLeft + Long - 160 = 527 to 687.
    MakeLabel(exitShape, QString(), u"Uscita rapida:"_s, QRect(390, quickTop, 131, BoxHeight),
        { labelFont, Palette::Navy, Qt::AlignRight | Qt::AlignVCenter });
    m_txtUscitaRapida = new QLineEdit(exitShape);
    m_txtUscitaRapida->setObjectName(u"txtUscitaRapida"_s);
    m_txtUscitaRapida->setGeometry(BoxLeft + Long - 160, quickTop, 160, BoxHeight);
    m_txtUscitaRapida->setFont(boxFont);
    m_txtUscitaRapida->setStyleSheet(EditBoxStyle());
    AttachFocusFrame(m_txtUscitaRapida);
    hintLine()->addHint(m_txtUscitaRapida,
        u"Leggere il codice della ricevuta, oppure scrivere il numero della scheda, e premere Invio per registrare "
        u"l'uscita."_s);
    connect(m_txtUscitaRapida, &QLineEdit::returnPressed, this, &TfrmRegistro::txtUscitaRapidaEnter);
    // Beside the exit's time, two lines high: a scan's outcome never waits behind a box, so a reader
    // can go on from badge to badge.
    m_lblUscitaRapida = MakeLabel(exitShape, u"lblUscitaRapida"_s, QString(),
        QRect(350, quickTop + RowPitch - 4, SectionWidth - 358, BoxHeight + 8),
        { VerdanaFont(9, true), Palette::Crimson, Qt::AlignLeft | Qt::AlignVCenter, true });
}

// Every box gets its field's text by index, trimmed; rememberCard comes last, once the boxes hold
// the card and the record bar shows its position.
void TfrmRegistro::showCard(const TSchedaVisita &card, int position)
{
    for (int i = 0; i < TSchedaVisita::FieldCount; ++i)
        ShowBoxText(m_boxes[std::size_t(i)], TrimText(card.field(i)));
    recordBar()->setPosition(position);
    rememberCard();
}

// The texts go in m_boxes order, which is the field order VisitCardFromTexts receives, and
// untrimmed.
TSchedaVisita TfrmRegistro::currentCard() const
{
    QStringList texts;
    for (const QLineEdit *edit : m_boxes)
        texts.append(edit->text());
    return VisitCardFromTexts(texts);
}

void TfrmRegistro::openYear(const QString &year)
{
    setYearFile(VisitFilePath(year));
    setWindowTitle(captionFor(year));
}

void TfrmRegistro::setYearFile(const QString &path)
{
    m_yearFile = path;
    m_lblFile->setText(path);
}

// The year is the file's base name only when IsVisitYear accepts it, otherwise empty; with an
// empty year, txtUscitaRapidaEnter refuses every receipt code that carries a year.
QString TfrmRegistro::fileYear() const
{
    const QString name = QFileInfo(m_yearFile).completeBaseName();
    return IsVisitYear(name) ? name : QString();
}

// Each showing applies the role to the export button again, clears the previous quick-exit outcome
// and starts a new card.
void TfrmRegistro::onShow()
{
    ApplyRole(findChild<QPushButton *>(u"btnExcel"_s), hintLine());
    m_lblUscitaRapida->clear();
    newCard();
}

// Logs, for example, the file name followed by "12 nuova" for a card added at position 12, or "12
// modifica" when it was rewritten.
void TfrmRegistro::cardStored(int position, bool added)
{
    RecordActivity(u"salvataggio_visita"_s,
        QFileInfo(m_yearFile).fileName() + u' ' + QString::number(position) + (added ? u" nuova"_s : u" modifica"_s),
        this);
}

// The record bar gets no position, and focus lands on the entry operator box with date and time
// already filled.
void TfrmRegistro::newCard()
{
    for (QLineEdit *edit : m_boxes)
        edit->clear();
    ShowBoxText(box(VisitField::DataEnt), today());
    ShowBoxText(box(VisitField::OraEnt), currentTime());
    // Editable still: the operator may register a visit for a colleague.
    if (Session::hasOperator())
        ShowBoxText(box(VisitField::OperatoreEnt), Session::operatorName());
    recordBar()->setPosition(std::nullopt);
    rememberCard();
    box(VisitField::OperatoreEnt)->setFocus(Qt::OtherFocusReason);
}

// The boxes are cleared only when mayLeaveCard agrees.
void TfrmRegistro::btnNuovoClick()
{
    if (mayLeaveCard())
        newCard();
}

// The checks run in order: the card's rules against the file's year, then each box's storable
// text, then a confirmation when the entry date lies after today; the first that fails stops the
// save.
void TfrmRegistro::btnSalvaClick()
{
    TSchedaVisita card = currentCard();
    if (const std::optional<VisitSaveFailure> failure = CheckVisitCardForSave(card, fileYear())) {
        refuseSave(failure->box == VisitSaveFailure::Box::Warning, failure->message, box(failure->focus));
        return;
    }
    QList<CaptionedBox> captioned;
    // Each box is passed twice, together with its caption from the same index.
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        captioned.append({ m_boxes[i], m_boxes[i], m_captions[i] });
    if (!CheckStorableBoxes(this, captioned, hintLine()))
        return;
    if (EntryAfterToday(card, Clock::today())
        && !Messages::confirm(u"Attenzione: la data di ingresso è successiva alla data odierna. Continuare?"_s, this)) {
        box(VisitField::DataEnt)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The four date and time boxes are refilled from the stored form before storing, so the screen
    // shows them as the file will hold them.
    card = VisitCardAsStored(card);
    for (VisitField field : { VisitField::DataEnt, VisitField::OraEnt, VisitField::DataUsc, VisitField::OraUsc })
        ShowBoxText(box(field), card.field(int(field)));
    storeCard(card, PastTheEnd::Fails);
}

// Shared by the three list buttons: the dialog gets the open year file, and once it closes its
// chosen card, if any, goes to takeChosen.
void TfrmRegistro::showPresenceList(PresenceList &list)
{
    list.setYearFile(yearFile());
    list.exec();
    takeChosen(list.chosenCard());
}

void TfrmRegistro::btnTrovaClick()
{
    TfrmTrovaVisite dlg(this);
    dlg.setMode(SearchMode::Registro);
    dlg.setYearFile(yearFile());
    dlg.exec();
    takeChosen(dlg.chosenCard());
}

void TfrmRegistro::btnNonUscitiClick()
{
    TfrmNonUsciti dlg(this);
    showPresenceList(dlg);
}

void TfrmRegistro::btnEntratiOggiClick()
{
    TfrmEntratiOggi dlg(this);
    showPresenceList(dlg);
}

void TfrmRegistro::btnUscitiOggiClick()
{
    TfrmUscitiOggi dlg(this);
    showPresenceList(dlg);
}

// Prints the boxes as they stand, saved or not, along with the file name and the current position.
void TfrmRegistro::btnStampaClick()
{
    TfrmStampaVisita dlg(this);
    dlg.setCard(currentCard());
    dlg.setPlace(QFileInfo(m_yearFile).fileName(), position());
    dlg.exec();
}

// The box and the label are emptied first, so each Enter starts a fresh scan and the focus returns
// to the box whatever the outcome. A receipt code for another year is refused without the file
// being read.
void TfrmRegistro::txtUscitaRapidaEnter()
{
    const QString typed = m_txtUscitaRapida->text();
    m_txtUscitaRapida->clear();
    m_lblUscitaRapida->clear();
    if (const std::optional<ExitCode> code = ParseExitCode(typed); !code)
        showScanOutcome(u"Attenzione: codice non riconosciuto."_s, false);
    else if (!code->year.isEmpty() && code->year != fileYear())
        showScanOutcome(u"Attenzione: la ricevuta appartiene all'archivio %1."_s.arg(code->year), false);
    else
        recordScannedExit(*code);
    m_txtUscitaRapida->setFocus(Qt::OtherFocusReason);
}

// A number too long for qint64 leaves fits false and so never counts as the card on screen; a
// typed "0042" matches position 42.
void TfrmRegistro::recordScannedExit(const ExitCode &code)
{
    // The card on screen with changes not saved is asked about before its exit is written: No
    // leaves the file and the typed card as they are.
    bool fits = false;
    const qint64 number = code.number.toLongLong(&fits);
    const bool onScreen = fits && position() && *position() == number;
    if (onScreen && !mayLeaveCard())
        return;
    // With nobody logged in the operator name passed is empty, and RecordQuickExit then leaves the
    // card's exit operator as it is.
    runFileAction([&] {
        const QuickExit exit = RecordQuickExit(m_yearFile, code.number, Clock::today(), Clock::now().time(),
            Session::hasOperator() ? Session::operatorName() : QString());
        // Another card being typed stays, without a question that would stop the next scan.
        if (exit.outcome != QuickExit::Outcome::NoSuchCard && (onScreen || !cardChanged()))
            loadCard({ exit.card, exit.position, exit.stored });
        // Trimmed again so that a missing surname or first name leaves no stray space.
        const QString name = TrimText(TrimText(exit.card.Cognome) + u' ' + TrimText(exit.card.Nome));
        switch (exit.outcome) {
        case QuickExit::Outcome::NoSuchCard:
            showScanOutcome(u"Attenzione: la scheda n. %1 non esiste in archivio."_s.arg(code.number), false);
            return;
        case QuickExit::Outcome::AlreadyClosed:
            showScanOutcome(u"La visita di %1 risulta già chiusa il %2 alle ore %3."_s.arg(
                                name, TrimText(exit.card.DataUsc), TrimText(exit.card.OraUsc)),
                false);
            return;
        case QuickExit::Outcome::ExitBeforeEntry:
            showScanOutcome(u"Attenzione: l'uscita non può precedere l'ingresso."_s, false);
            return;
        // Only a recorded exit is written to the activity log; refusals leave no trace there.
        case QuickExit::Outcome::Recorded:
            showScanOutcome(u"Uscita registrata: %1 alle ore %2."_s.arg(name, TrimText(exit.card.OraUsc)), true);
            RecordActivity(u"salvataggio_visita"_s,
                QFileInfo(m_yearFile).fileName() + u' ' + QString::number(exit.position) + u" uscita rapida"_s, this);
            return;
        }
    });
}

// Green marks a recorded exit and crimson any refusal.
void TfrmRegistro::showScanOutcome(const QString &text, bool recorded)
{
    m_lblUscitaRapida->setText(text);
    // The whole text, should a long name need more than the line's two rows.
    m_lblUscitaRapida->setToolTip(text);
    setInk(m_lblUscitaRapida, recorded ? Palette::ForestGreen : Palette::Crimson);
}

void TfrmRegistro::btnExcelClick()
{
    TfrmExpVisite dlg(this);
    dlg.setYearFile(yearFile());
    dlg.exec();
}

void TfrmRegistro::btnGuidaClick()
{
    ShowHelp(this, HelpTopic::Registro);
}

void TfrmRegistro::btnEsciClick()
{
    close();
}

void TfrmRegistro::impDataEntClick()
{
    ShowBoxText(box(VisitField::DataEnt), today());
}

void TfrmRegistro::impOraEntClick()
{
    ShowBoxText(box(VisitField::OraEnt), currentTime());
}

// The exit operator is filled only when that box is empty; the exit time is left for its own image
// or F2.
void TfrmRegistro::impDataUscClick()
{
    ShowBoxText(box(VisitField::DataUsc), today());
    if (Session::hasOperator() && TrimmedText(box(VisitField::OperatoreUsc)).isEmpty())
        ShowBoxText(box(VisitField::OperatoreUsc), Session::operatorName());
}

void TfrmRegistro::impOraUscitaClick()
{
    ShowBoxText(box(VisitField::OraUsc), currentTime());
}

void TfrmRegistro::impCodFiscClick()
{
    ShowFiscalCodeBoxCheck(this, TrimmedText(box(VisitField::CodFisc)));
}

void TfrmRegistro::impVisitatoreClick()
{
    importFromRegistry(ImportRole::Visitatore);
}

void TfrmRegistro::impOperatoreEntClick()
{
    importFromRegistry(ImportRole::OperatoreEnt);
}

void TfrmRegistro::impOperatoreUscitaClick()
{
    importFromRegistry(ImportRole::OperatoreUsc);
}

// The role chooses the search mode of the registry dialog; closing it without a choice leaves
// every box untouched, otherwise each value VisitImportFor gives goes into its field's box.
void TfrmRegistro::importFromRegistry(ImportRole role)
{
    TfrmTrovaClienti dlg(this);
    switch (role) {
    case ImportRole::Visitatore:
        dlg.setMode(SearchMode::Visitatore);
        break;
    case ImportRole::OperatoreEnt:
        dlg.setMode(SearchMode::OperatoreEnt);
        break;
    case ImportRole::OperatoreUsc:
        dlg.setMode(SearchMode::OperatoreUsc);
        break;
    }
    dlg.exec();
    if (const std::optional<ClientCard> &chosen = dlg.chosenCard()) {
        for (const VisitImportValue &value : VisitImportFor(role, chosen->card))
            ShowBoxText(box(value.field), value.text);
    }
}
