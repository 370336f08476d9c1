/*
 * The client card editor screen: a toolbar strip of grouped image buttons and a record bar, then a
 * card of two sections whose rows of labelled boxes are laid out from static row tables. Each
 * field below File01 gets a line edit in m_boxes and a focus control in m_controls; the two
 * province fields get an editable combo box whose line edit serves as their box. Fields from
 * File01 on live in hidden labels in m_slots. showCard, currentCard and clearCard move a
 * TSchedaAnagrafica between these widgets field by field. The constructor must build the card
 * before it installs the typing rules, because the rules read the box arrays.
 */
#include "clients/Anagrafica.h"

#include "base/Clock.h"
#include "base/TextFunctions.h"
#include "checks/Carta.h"
#include "checks/CodFisc.h"
#include "checks/Iban.h"
#include "checks/PartitaIva.h"
#include "clients/AllegaCartella.h"
#include "clients/Cartella.h"
#include "clients/ClientCardLabels.h"
#include "clients/ClientCardRules.h"
#include "clients/ClientFolders.h"
#include "clients/DaRinnovare.h"
#include "clients/ExpClienti.h"
#include "clients/RepScheda.h"
#include "clients/TrovaClienti.h"
#include "output/ReportPrinting.h"
#include "storage/ClientFile.h"
#include "storage/StorableText.h"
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
#include "widgets/TMisc.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

// Pixel layout of the screen; CardTop places the card under the toolbar strip with a 6-pixel gap:
// 6 + 56 + 6 = 68.
constexpr int ToolTop = 6;
constexpr int ToolHeight = 56;
constexpr int ImageSize = 40;
constexpr int CardTop = 68;
constexpr int CardHeight = 606;
constexpr int SectionPadding = 12;
// A row takes 49 pixels: its box starts 17 below the row's top and is 26 high, so it ends at 43,
// leaving 6 before the next row's label.
constexpr int RowPitch = 49;
constexpr int LabelHeight = 14;
constexpr int BoxTop = 17; // below the row's top, under the label
constexpr int BoxHeight = 26;
constexpr int BoxGap = 8;
constexpr int ButtonGap = 6;
constexpr int ButtonSize = 28;
constexpr int SeparatorHeight = 12;
constexpr int HeaderHeight = 26;
// Default maximum length of the instalment box; showCard may raise it for a longer stored value,
// and clearCard puts it back.
constexpr int AmountLength = 15;
// The designed widths of a municipality box and of the province box beside it.
constexpr int MunicipalityWidth = 188;
constexpr int ProvinceWidth = 64;

// Turns the null-terminated UTF-16 literals of the layout tables into QStrings.
QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

using F = ClientField;
using A = TfrmAnagrafica;

// One box of the card, with its label above it and the check button beside it, if any.
struct BoxSpec
{
    F field;
    int width; // 0: the rest of the row
    // The button fields stay null when the box has no check button beside it; slot is connected to
    // that button's click.
    const char16_t *button = nullptr;
    const char16_t *icon = nullptr;
    const char16_t *hint = nullptr;
    void (A::*slot)() = nullptr;
};

struct RowSpec
{
    QList<BoxSpec> boxes;
    // When set, a 2-pixel line is drawn above the row and the row moves down by SeparatorHeight.
    bool separatorBefore = false;
};

// These two fields get an editable combo box of province codes instead of a plain line edit.
bool isProvince(F field)
{
    return field == F::ProvNasc || field == F::ProvRes;
}

} // namespace

TfrmAnagrafica::TfrmAnagrafica(QWidget *parent)
    : RecordEditor(
        u"TfrmAnagrafica"_s, u" Portavel - Archivio Anagrafico"_s, u"Pronto per salvare una nuova scheda..."_s, parent)
    , m_repScheda(MakeRepScheda())
{
    setBackground(Palette::RegistryTop, Qt::white);
    buildToolbar();
    buildCard();
    installTypingRules();

    // Slot i holds field BoxCount + i, so the first label belongs to File01; these labels are
    // never shown and only carry the attachment fields.
    for (int i = 0; i < int(m_slots.size()); ++i)
        m_slots[std::size_t(i)] = MakeHiddenLabel(panel(), ClientBoxName(F(int(BoxCount) + i)));
    // The hint line is raised so the panels and card built after it do not cover it.
    hintLine()->raise();
}

void TfrmAnagrafica::buildToolbar()
{
    struct Tool
    {
        // The single entry with a null name reserves the record bar's place in its group.
        const char16_t *name; // nullptr: the record bar stands here
        const char16_t *icon;
        const char16_t *hint;
        void (A::*slot)();
    };
    // Each inner list becomes one gradient panel, and the groups run left to right with an 8-pixel
    // gap between them.
    const QList<QList<Tool>> groups = {
        { { u"cmdNuovo", u":/img/reg_nuovo.svg", u"Prepara la schermata per la registrazione di una nuova scheda.",
              &A::cmdNuovoClick },
            { u"cmdSalva", u":/img/reg_salva.svg", u"Salva la scheda corrente in archivio.", &A::cmdSalvaClick },
            { u"cmdTrova", u":/img/reg_trova.svg", u"Trova una scheda in archivio.", &A::cmdTrovaClick },
            { u"cmdCartella", u":/img/ana_cartella.svg", u"Gestisci la cartella abbinata alla scheda corrente.",
                &A::cmdCartellaClick } },
        { { u"cmdFile", u":/img/ana_allega.svg", u"Allega file alla scheda corrente.", &A::cmdFileClick } },
        { { u"cmdStampa", u":/img/reg_stampa.svg", u"Stampa la scheda corrente.", &A::cmdStampaClick } },
        { { nullptr, nullptr, nullptr, nullptr } },
        { { u"cmdEsporta", u":/img/reg_excel.svg", u"Esporta le schede in archivio in un file di Microsoft Excel.",
              &A::cmdEsportaClick },
            { u"cmdScaduti", u":/img/ana_scaduti.svg", u"Visualizza il riepilogo delle rate in scadenza o scadute.",
                &A::cmdScadutiClick } },
        { { u"cmdGuida", u":/img/reg_guida.svg", u"Visualizza la guida in linea.", &A::cmdGuidaClick },
            { u"cmdEsci", u":/img/reg_esci.svg", u"Esci da questa schermata di lavoro.", &A::cmdEsciClick } },
    };
    const GradientLook toolLook { Qt::white, Palette::SectionBottom, Palette::SteelBlue, 1, 8 };
    // The record bar: four arrows and the position between them.
    constexpr RecordBar::Sizes BarSizes { ImageSize, 72, 34 };
    // Four arrows of ImageSize + 6 each, the position field and a margin: 4 × 46 + 72 + 6 = 262.
    constexpr int BarWidth = 4 * (ImageSize + 6) + BarSizes.positionWidth + 6;
    int left = 8;
    int index = 0;
    for (const QList<Tool> &group : groups) {
        // Panel width is an 8-pixel left margin, 46 per tool or BarWidth for the record bar, and 2
        // more; the first group of four tools gives 8 + 184 + 2 = 194.
        int width = 8;
        for (const Tool &tool : group)
            width += tool.name ? ImageSize + 6 : BarWidth;
        width += 2;
        GradientPanel *box
            = MakeCard(panel(), u"shpStrumenti%1"_s.arg(++index), QRect(left, ToolTop, width, ToolHeight), toolLook);
        hintLine()->addBackground(box);
        int x = 8;
        for (const Tool &tool : group) {
            if (!tool.name) {
                makeRecordBar(box, QPoint(x, 0), ToolHeight, BarSizes);
                x += BarWidth;
                continue;
            }
            auto *image = new ClickableImage(
                text(tool.name), text(tool.icon), QRect(x, (ToolHeight - ImageSize) / 2, ImageSize, ImageSize), box);
            image->setAttribute(Qt::WA_TranslucentBackground);
            hintLine()->addHint(image, text(tool.hint));
            connect(image, &ClickableImage::clicked, this, tool.slot);
            x += ImageSize + 6;
        }
        left += width + 8;
    }

    // The rest of the strip names the screen.
    GradientPanel *title
        = MakeCard(panel(), u"shpTitolo"_s, QRect(left, ToolTop, panel()->width() - 8 - left, ToolHeight), toolLook);
    hintLine()->addBackground(title);
    MakePicture(title, u"imgTitolo"_s, u":/img/tile_anagrafica.svg"_s, QRect(6, 13, 40, 30));
    MakeLabel(title, u"lblTitolo"_s, u"Archivio\nAnagrafico"_s, QRect(50, 4, title->width() - 54, ToolHeight - 8),
        { VerdanaFont(10, true), Palette::TitleInk, Qt::AlignLeft | Qt::AlignVCenter });
}

void TfrmAnagrafica::buildCard()
{
    const QFont boxFont = VerdanaFont(12, true);
    // A province box is as wide as its widest code needs beside the arrow, at the font it is shown
    // in; the municipality box before it gives up the room.
    QComboBox probe;
    probe.setFont(boxFont);
    probe.setEditable(true);
    probe.addItems(ProvinceCodes());
    probe.setStyleSheet(DropDownStyle());
    // The province width never drops below the designed 64, and the municipality box shrinks by
    // the same excess, so the pair keeps 252 pixels; a probe of 80 leaves the municipality 172.
    const int provinceWidth = std::max(ProvinceWidth, probe.sizeHint().width());
    const int municipalityWidth = MunicipalityWidth + ProvinceWidth - provinceWidth;

    // A width of 0 makes a box take the rest of its row; ProvRes uses it, so the residence
    // province fills out its row instead of taking provinceWidth.
    const QList<RowSpec> leftRows = {
        { { { F::Cognome, 182 }, { F::Nome, 160 },
            { F::CodFisc, 216, u"btnCodFisc", u":/img/reg_codfisc.svg", u"Controlla il codice fiscale.",
                &A::btnCodFiscClick } } },
        { { { F::Sesso, 34 }, { F::DataNasc, 120 }, { F::ComuneNasc, municipalityWidth },
            { F::ProvNasc, provinceWidth },
            { F::Iva, 0, u"btnIva", u":/img/ana_iva.svg", u"Controlla il numero di partita IVA.", &A::btnIvaClick } } },
        { { { F::Indirizzo, 262 }, { F::Cap, 70 }, { F::ComuneRes, municipalityWidth }, { F::ProvRes, 0 } } },
        { { { F::Stato, 200 }, { F::Familiari, 0 } } },
        { { { F::Recapito, 200 }, { F::TelCasa, 200 }, { F::TelCel, 0 } }, true },
        { { { F::TelUff, 170 }, { F::Fax, 170 },
            { F::Email, 0, u"btnEmail", u":/img/ana_email.svg", u"Invia una e-mail all'indirizzo indicato.",
                &A::btnEmailClick } } },
        { { { F::Qualifiche, 300 }, { F::Professione, 0 } } },
        { { { F::Iban, 322, u"btnIban", u":/img/ana_iban.svg", u"Controlla l'IBAN.", &A::btnIbanClick },
              { F::Intestatario, 0 } },
            true },
        { { { F::Banca, 202 },
            { F::Carta, 236, u"btnCarta", u":/img/ana_carta.svg", u"Controlla il numero di carta di credito.",
                &A::btnCartaClick },
            { F::ScadeCarta, 0 } } },
        { { { F::Prodotti, 0 } } },
        { { { F::Pagamento, 300 }, { F::Note, 0 } } },
    };

    const QList<RowSpec> rightRows = {
        { { { F::TipoDoc, 0 } } },
        { { { F::NumDoc, 0 } } },
        { { { F::EnteRil, 0 } } },
        { { { F::DataRil, 120 }, { F::DataSca, 120 } } },
        { { { F::Codice, 0 } }, true },
        { { { F::Categoria, 0 } } },
        { { { F::Zona, 0 } } },
        { { { F::Acquisto, 0 } }, true },
        { { { F::Decorrenza, 120 }, { F::Scadenza, 120 } } },
        { { { F::Preavviso, 140 }, { F::Totale, 0 } } },
        { { { F::Frazionamento, 140 }, { F::Rata, 0 } } },
    };

    // The card keeps an 8-pixel margin on each side of the panel.
    const int cardWidth = panel()->width() - 16;
    auto *panRecord = new QWidget(panel());
    panRecord->setObjectName(u"panRecord"_s);
    panRecord->setGeometry(8, CardTop, cardWidth, CardHeight);
    hintLine()->addBackground(panRecord);

    const QFont labelFont = VerdanaFont(8, true);
    const QFontMetrics labelMetrics(labelFont);
    const GradientLook sectionLook { Qt::white, Palette::SectionBottom, Palette::SteelBlue, 1, 8 };
    // The left section has a fixed width; the right one gets what remains after an 8-pixel gap.
    const int leftWidth = 632;
    const struct
    {
        const char16_t *name;
        const char16_t *title;
        QRect geometry;
        // A reference to leftRows or rightRows, which outlive the loop below.
        const QList<RowSpec> &rows;
    } sections[] = {
        { u"shpAnagrafica", u"DATI PERSONALI E RECAPITI", QRect(0, 0, leftWidth, CardHeight), leftRows },
        { u"shpCliente", u"DOCUMENTO, CLIENTE E RATE", QRect(leftWidth + 8, 0, cardWidth - leftWidth - 8, CardHeight),
            rightRows },
    };

    // Counted across both sections so every separator gets its own name.
    int separators = 0;
    for (const auto &section : sections) {
        GradientPanel *shape = MakeCard(panRecord, text(section.name), section.geometry, sectionLook);
        hintLine()->addBackground(shape);
        hintLine()->addBackground(MakeSectionHeader(shape, text(section.title), HeaderHeight));
        // With the left section's 632 pixels, inner is 632 − 24 = 608.
        const int inner = shape->width() - 2 * SectionPadding;
        // Rows start 6 pixels under the section header.
        int y = HeaderHeight + 6;
        for (const RowSpec &row : section.rows) {
            if (row.separatorBefore) {
                GradientPanel *line = MakeCard(shape, u"shpSepara%1"_s.arg(++separators),
                    QRect(SectionPadding, y + 2, inner, 2), { Palette::LightSteelBlue, Palette::LightSteelBlue });
                hintLine()->addBackground(line);
                y += SeparatorHeight;
            }
            int x = SectionPadding;
            for (const BoxSpec &spec : row.boxes) {
                const int room = spec.button ? ButtonGap + ButtonSize : 0;
                // A filling box ends at the section's inner right edge, less its button's room; on
                // the Stato row, Familiari starts at x = 220 and gets 12 + 608 − 220 = 400, ending
                // at 620.
                const int width = spec.width > 0 ? spec.width : SectionPadding + inner - x - room;
                // A short box's label may reach past the box's right edge.
                const int labelWidth
                    = std::max(width, labelMetrics.horizontalAdvance(ClientFieldLabel(spec.field)) + 2);
                MakeLabel(shape, QString(), ClientFieldLabel(spec.field), QRect(x, y, labelWidth, LabelHeight),
                    { labelFont, Palette::Navy, Qt::AlignLeft | Qt::AlignBottom });

                // m_boxes, m_controls and m_captions are all indexed by the field's value.
                const std::size_t i = std::size_t(spec.field);
                m_captions[i] = CaptionOfLabel(ClientFieldLabel(spec.field));
                const QRect geometry(x, y + BoxTop, width, BoxHeight);
                if (isProvince(spec.field)) {
                    auto *combo = new QComboBox(shape);
                    combo->setObjectName(ClientBoxName(spec.field));
                    combo->setGeometry(geometry);
                    combo->setFont(boxFont);
                    combo->setEditable(true);
                    // Typed text is never added to the list as a new item, and without a completer
                    // nothing is filled in while typing.
                    combo->setInsertPolicy(QComboBox::NoInsert);
                    combo->setCompleter(nullptr);
                    combo->addItems(ProvinceCodes());
                    combo->setMaxVisibleItems(14);
                    combo->setStyleSheet(DropDownStyle());
                    // Filtered so eventFilter can reset the chosen item when the box takes the
                    // focus.
                    combo->installEventFilter(this);
                    // Slot 0 holds the birth province and slot 1 the residence province.
                    m_provinces[spec.field == F::ProvNasc ? 0 : 1] = combo;
                    // Text reads, writes and the length limit go through the combo's line edit
                    // like any other box, while the combo itself takes the focus.
                    m_boxes[i] = combo->lineEdit();
                    m_controls[i] = combo;
                } else {
                    auto *edit = new QLineEdit(shape);
                    edit->setObjectName(ClientBoxName(spec.field));
                    edit->setGeometry(geometry);
                    edit->setFont(boxFont);
                    edit->setStyleSheet(EditBoxStyle());
                    m_boxes[i] = edit;
                    m_controls[i] = edit;
                }
                m_boxes[i]->setMaxLength(ClientBoxMaxLength(spec.field));
                AttachFocusFrame(m_controls[i]);
                x += width;

                // The button sits ButtonGap after the box, one pixel above its top, and x then
                // skips the room already subtracted from a filling box.
                if (spec.button) {
                    QPushButton *button = MakeButton(shape, text(spec.button), QString(),
                        QRect(x + ButtonGap, y + BoxTop - 1, ButtonSize, ButtonSize), ButtonStyle::Plain,
                        text(spec.icon));
                    button->setIconSize(QSize(22, 22));
                    // Without focus the button stays out of the Enter and Tab cycles.
                    button->setFocusPolicy(Qt::NoFocus);
                    hintLine()->addHint(button, text(spec.hint));
                    connect(button, &QPushButton::clicked, this, spec.slot);
                    x += room;
                }
                x += BoxGap;
            }
            y += RowPitch;
        }
    }
}

void TfrmAnagrafica::installTypingRules()
{
    // The cycle follows field order in m_controls, not the on-screen layout; Tab order is chained
    // the same way.
    QList<QWidget *> cycle;
    for (QWidget *c : m_controls)
        cycle.append(c);
    InstallEnterCycle(cycle);
    for (qsizetype i = 0; i + 1 < cycle.size(); ++i)
        setTabOrder(cycle.at(i), cycle.at(i + 1));

    // The control after a field, used by the digit filters; the last box wraps to the first.
    auto next = [&](F field) { return control(F((int(field) + 1) % int(BoxCount))); };
    for (F field : { F::CodFisc, F::Iban, F::Sesso, F::ProvNasc, F::ProvRes })
        InstallUpperCaseAsTyped(box(field));
    InstallTrimmedAsTyped(box(F::Email));
    for (F field : { F::Iva, F::Carta, F::Preavviso })
        InstallDigitFilter(box(field), next(field));
    // Amount boxes take digits and a comma, and are filtered so eventFilter can put their amount
    // in form when the focus leaves them.
    for (F field : { F::Totale, F::Rata }) {
        InstallDigitFilter(box(field), next(field), u","_s);
        box(field)->installEventFilter(this);
        box(field)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (F field : { F::Decorrenza, F::Scadenza, F::Preavviso })
        box(field)->setAlignment(Qt::AlignCenter);
}

// Every event is passed on to Screen::eventFilter, so nothing is consumed here.
bool TfrmAnagrafica::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The list of a province box opens with no code chosen; what the box holds stays.
        for (QComboBox *combo : m_provinces) {
            if (watched == combo) {
                // Clearing the current index would also clear the edit text, so the text is kept
                // and put back.
                const QString held = combo->currentText();
                combo->setCurrentIndex(-1);
                combo->setEditText(held);
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving an amount box for another control puts the amount in form; a message box or
        // another window taking the focus for a moment is not leaving it.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (F field : { F::Totale, F::Rata }) {
                if (watched == box(field))
                    box(field)->setText(NormaliseAmount(box(field)->text()));
            }
        }
    }
    return Screen::eventFilter(watched, event);
}

// Only for fields from File01 on: File01 maps to slot 0.
QLabel *TfrmAnagrafica::slotLabel(ClientField field) const
{
    return m_slots[std::size_t(field) - BoxCount];
}

void TfrmAnagrafica::showCard(const TSchedaAnagrafica &card, int position)
{
    for (int i = 0; i < TSchedaAnagrafica::FieldCount; ++i) {
        const F field = F(i);
        const QString value = TrimText(card.field(i));
        // Attachment fields go into their hidden labels, never into a box.
        if (IsAttachmentField(field)) {
            slotLabel(field)->setText(value);
            continue;
        }
        // A longer instalment amount from the file is shown whole, so a save does not cut it.
        if (field == F::Rata)
            box(field)->setMaxLength(std::max<int>(AmountLength, int(value.size())));
        ShowBoxText(box(field), value);
    }
    // rememberCard comes last, once every box and label holds the new card.
    recordBar()->setPosition(position);
    rememberCard();
}

TSchedaAnagrafica TfrmAnagrafica::currentCard() const
{
    TSchedaAnagrafica card;
    for (int i = 0; i < TSchedaAnagrafica::FieldCount; ++i) {
        const F field = F(i);
        // Hidden labels are read through TrimmedText and boxes through TrimText of their text.
        card.field(i) = IsAttachmentField(field) ? TrimmedText(slotLabel(field)) : TrimText(box(field)->text());
    }
    return card;
}

void TfrmAnagrafica::onShow()
{
    ApplyRole(findChild<ClickableImage *>(u"cmdEsporta"_s), hintLine());
    clearCard();
}

void TfrmAnagrafica::cardStored(int position, bool added)
{
    // Logs the card's position and whether it was added or changed.
    RecordActivity(
        u"salvataggio_anagrafica"_s, QString::number(position) + (added ? u" nuova"_s : u" modifica"_s), this);
}

void TfrmAnagrafica::clearCard()
{
    for (QLineEdit *edit : m_boxes)
        edit->clear();
    // Undoes any widening showCard made for a long stored instalment.
    box(F::Rata)->setMaxLength(AmountLength);
    const QString today = DateText(Clock::today());
    ShowBoxText(box(F::Decorrenza), today);
    ShowBoxText(box(F::Scadenza), today);
    // A new card starts with both dates set to today, no notice and zero amounts.
    ShowBoxText(box(F::Preavviso), u"0"_s);
    ShowBoxText(box(F::Totale), u"0,00"_s);
    ShowBoxText(box(F::Rata), u"0,00"_s);
    for (QLabel *label : m_slots)
        label->clear();
    for (QComboBox *combo : m_provinces) {
        // Both the chosen item and the edit text are cleared, so the province box shows nothing.
        combo->setCurrentIndex(-1);
        combo->clearEditText();
    }
    // No position marks the card as not yet in the file.
    recordBar()->setPosition(std::nullopt);
    rememberCard();
    control(F::Cognome)->setFocus(Qt::OtherFocusReason);
}

void TfrmAnagrafica::cmdNuovoClick()
{
    // Nothing is cleared unless mayLeaveCard agrees to leave the current card.
    if (mayLeaveCard())
        clearCard();
}

void TfrmAnagrafica::cmdSalvaClick()
{
    const TSchedaAnagrafica card = currentCard();
    // Card-level rules come first; a failure shows a warning or another kind of message and may
    // move the focus to the field it names.
    if (const std::optional<ClientSaveFailure> failure = CheckClientCardForSave(card)) {
        refuseSave(failure->box == ClientSaveFailure::Box::Warning, failure->message,
            failure->focus ? control(*failure->focus) : nullptr);
        return;
    }
    QList<CaptionedBox> captioned;
    // The per-box check is given each box with its control and caption, and stops the save on
    // failure.
    for (std::size_t i = 0; i < BoxCount; ++i)
        captioned.append({ m_boxes[i], m_controls[i], m_captions[i] });
    if (!CheckStorableBoxes(this, captioned, hintLine()))
        return;
    // A card whose place another program took out of the file is added, so the operator's work is
    // kept.
    storeCard(card, PastTheEnd::Added);
}

void TfrmAnagrafica::cmdTrovaClick()
{
    TfrmTrovaClienti dlg(this);
    dlg.setMode(SearchMode::Clienti);
    dlg.exec();
    takeChosen(dlg.chosenCard());
}

void TfrmAnagrafica::cmdCartellaClick()
{
    // The folder belongs to a stored card, so a card without a position gets only a warning.
    if (!position()) {
        Messages::warning(ClientFolderTexts::storeCardFirst(), this);
        return;
    }
    TfrmCartella dlg(this);
    dlg.setPosition(*position());
    dlg.exec();
}

void TfrmAnagrafica::cmdFileClick()
{
    TfrmAllegaCartella dlg(this);
    dlg.setOpenedByEditor();
    AttachmentSlots slots;
    // Slot i pairs the label at offset i from File01 with the one at the same offset from Desc01.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i] = { TrimmedText(slotLabel(F(int(F::File01) + int(i)))),
            TrimmedText(slotLabel(F(int(F::Desc01) + int(i)))) };
    }
    dlg.setSlots(slots);
    dlg.exec();
    // The labels change only when the dialog reports applied slots, and they reach the file only
    // with the next save.
    if (const std::optional<AttachmentSlots> &applied = dlg.appliedSlots()) {
        for (std::size_t i = 0; i < applied->size(); ++i) {
            slotLabel(F(int(F::File01) + int(i)))->setText((*applied)[i].file);
            slotLabel(F(int(F::Desc01) + int(i)))->setText((*applied)[i].description);
        }
    }
}

void TfrmAnagrafica::cmdStampaClick()
{
    // The report is refilled from the boxes as they stand, with the current time, and the print is
    // logged only when it really printed.
    FillRepScheda(m_repScheda, currentCard(), Clock::now());
    if (PrintReport(this, m_repScheda) == PrintOutcome::Printed)
        RecordActivity(
            u"stampa"_s, position() ? u"scheda anagrafica %1"_s.arg(*position()) : u"scheda anagrafica"_s, this);
}

void TfrmAnagrafica::cmdEsportaClick()
{
    TfrmExpClienti dlg(this);
    dlg.exec();
}

void TfrmAnagrafica::cmdScadutiClick()
{
    TfrmDaRinnovare dlg(this);
    dlg.exec();
    // takeChosen receives whatever card the dialog reports as chosen.
    takeChosen(dlg.chosenCard());
}

void TfrmAnagrafica::cmdGuidaClick()
{
    ShowHelp(this, HelpTopic::Anagrafica);
}

void TfrmAnagrafica::cmdEsciClick()
{
    close();
}

void TfrmAnagrafica::btnCodFiscClick()
{
    ShowFiscalCodeBoxCheck(this, TrimText(box(F::CodFisc)->text()));
}

void TfrmAnagrafica::btnIvaClick()
{
    ShowCheck<TfrmPartitaIva>(this, TrimText(box(F::Iva)->text()));
}

void TfrmAnagrafica::btnEmailClick()
{
    // The address is put after mailto: as typed, parsed in tolerant mode.
    TMisc::Open(QUrl(u"mailto:"_s + TrimText(box(F::Email)->text()), QUrl::TolerantMode));
}

void TfrmAnagrafica::btnIbanClick()
{
    ShowCheck<TfrmIban>(this, TrimText(box(F::Iban)->text()));
}

void TfrmAnagrafica::btnCartaClick()
{
    ShowCheck<TfrmCarta>(this, TrimText(box(F::Carta)->text()));
}
