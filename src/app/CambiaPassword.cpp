/*
 * Changes a password through three boxes, old, new and confirmation, with OK enabled only while
 * all three hold more than blanks. cmdOKClick picks the route: once operators are configured, the
 * operator named on the login screen is checked with LoginCheck::operatorLogin and changed with
 * OperatorStore::setPassword; otherwise the one shared password is checked with
 * LoginCheck::sharedLogin and written with PasswordStore::writePassword. Every refusal goes
 * through refuse, which clears the boxes it names and focuses the first. Closing, after success or
 * by Chiudi, goes back to the login screen with its password box cleared.
 */
#include "app/CambiaPassword.h"

#include "app/Password.h"
#include "base/PasswordError.h"
#include "base/PasswordStore.h"
#include "storage/LoginCheck.h"
#include "storage/OperatorStore.h"
#include "storage/StorageError.h"
#include "widgets/Activity.h"
#include "widgets/KeyRules.h"
#include "widgets/Look.h"
#include "widgets/Messages.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Texts shared by both routes: ChangeFailure for a store that cannot be read or written, WrongOld
// and NotConfirmed for the typed values.
const QString ChangeFailure = u"Attenzione: si è verificato un errore durante la procedura di modifica della password."
                              " Si consiglia di reinstallare il software."_s;
const QString WrongOld = u"Attenzione: vecchia password errata."_s;
const QString NotConfirmed = u"Attenzione: la nuova password non è stata confermata correttamente."
                             " E' necessario reinserire entrambi i valori."_s;

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent)
    : Screen(u"TfrmCambiaPassword"_s, u" Cambia password"_s, Screen::Kind::Fixed, QSize(440, 380), parent)
{
    setBackground(Palette::LoginTop, Palette::LoginBottom);
    QWidget *p = panel();
    MakeBanner(p, BannerStyle::Login, LoginBannerRect, u"Cambia password"_s, u":/img/chiave.svg"_s);

    const LabelLook caption { VerdanaFont(10, true), Palette::ButtonInk };
    MakeLabel(p, QString(), u"Vecchia password:"_s, QRect(40, 102, 360, 20), caption);
    m_txtPasswordOld = MakePasswordBox(p, u"txtPasswordOld"_s, QRect(40, 124, 360, 36));
    MakeLabel(p, QString(), u"Nuova password:"_s, QRect(40, 172, 360, 20), caption);
    m_txtPasswordNew = MakePasswordBox(p, u"txtPasswordNew"_s, QRect(40, 194, 360, 36));
    MakeLabel(p, QString(), u"Conferma nuova password:"_s, QRect(40, 242, 360, 20), caption);
    m_txtConferma = MakePasswordBox(p, u"txtConferma"_s, QRect(40, 264, 360, 36));

    m_cmdOK = MakeButton(p, u"cmdOK"_s, u"OK"_s, QRect(226, 326, 84, 34));
    m_cmdEsci = MakeButton(p, u"cmdEsci"_s, u"Chiudi"_s, QRect(316, 326, 84, 34));
    // Disabled until txtChange finds all three boxes filled.
    m_cmdOK->setEnabled(false);
    m_lblMemory = MakeHiddenLabel(p, u"lblMemory"_s);

    setTabOrder(m_txtPasswordOld, m_txtPasswordNew);
    setTabOrder(m_txtPasswordNew, m_txtConferma);
    setTabOrder(m_txtConferma, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdEsci);

    // Enter only walks the boxes: OK is always a deliberate click.
    InstallEnterCycle({ m_txtPasswordOld, m_txtPasswordNew, m_txtConferma });
    for (QLineEdit *box : { m_txtPasswordOld, m_txtPasswordNew, m_txtConferma }) {
        connect(box, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtChange);
        box->installEventFilter(this);
    }
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(m_cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

// Emptied at every showing, so nothing typed at an earlier visit to this screen remains.
void TfrmCambiaPassword::onShow()
{
    m_txtPasswordOld->clear();
    m_txtPasswordNew->clear();
    m_txtConferma->clear();
    m_lblMemory->clear();
    m_txtPasswordOld->setFocus(Qt::OtherFocusReason);
}

void TfrmCambiaPassword::onClose()
{
    // If the password screen is not a TfrmPassword, nothing is cleared or switched.
    if (auto *login = qobject_cast<TfrmPassword *>(Screen::of(ScreenId::Password))) {
        login->clearPassword();
        switchTo(login);
    }
}

bool TfrmCambiaPassword::eventFilter(QObject *watched, QEvent *event)
{
    // Key releases recompute OK as well as text changes; the event still goes on to Screen's
    // filter, so nothing is swallowed here.
    if (event->type() == QEvent::KeyRelease
        && (watched == m_txtPasswordOld || watched == m_txtPasswordNew || watched == m_txtConferma))
        txtChange();
    return Screen::eventFilter(watched, event);
}

void TfrmCambiaPassword::txtChange()
{
    // TrimmedText makes a box holding only spaces count as empty.
    m_cmdOK->setEnabled(!TrimmedText(m_txtPasswordOld).isEmpty() && !TrimmedText(m_txtPasswordNew).isEmpty()
        && !TrimmedText(m_txtConferma).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    // With operators configured the shared password is not used: the logged-in operator's own
    // password is changed instead.
    if (OperatorStore::configured()) {
        changeOperatorPassword();
        return;
    }
    // The old password is a login like any other: the same lockout, or this screen would be the
    // way round it.
    const LoginResult result = LoginCheck::sharedLogin(m_txtPasswordOld->text());
    // An unreadable store is reported without a register line and without clearing any box.
    if (result.outcome == LoginOutcome::PasswordStoreUnreadable) {
        Messages::notice(ChangeFailure, this);
        return;
    }
    if (result.outcome != LoginOutcome::Admitted) {
        RecordActivity(u"accesso_negato"_s, result.details, this);
        // Locked gets the lockout text; every other refusal reads as a wrong old password, and
        // only the old box is cleared.
        refuse(
            result.outcome == LoginOutcome::Locked ? LoginRefusalText(result.outcome) : WrongOld, { m_txtPasswordOld });
        return;
    }
    // Compared as typed: the same word in another case is not a confirmation.
    const QString typed = TrimmedText(m_txtPasswordNew);
    if (typed != TrimmedText(m_txtConferma)) {
        refuse(NotConfirmed, { m_txtPasswordNew, m_txtConferma });
        return;
    }
    // The store keeps one byte per character: anything else could never be typed back.
    const QString password = PasswordText(typed);
    // The refusal text states the limits the store keeps: at most 255 characters of the Latin
    // alphabet.
    if (!IsStorablePassword(password)) {
        refuse(u"Attenzione: la nuova password può contenere al massimo 255 caratteri,"
               " scelti fra lettere, cifre e simboli dell'alfabeto latino."_s,
            { m_txtPasswordNew, m_txtConferma });
        return;
    }
    try {
        // A write failure shows ChangeFailure and leaves the screen open, with no register line.
        PasswordStore::writePassword(password);
    } catch (const PasswordError &) {
        Messages::notice(ChangeFailure, this);
        return;
    }
    RecordActivity(u"cambio_password"_s, QString(), this);
    Messages::notice(u"Modifica della password completata con successo."_s, this);
    // close leads to onClose, which returns to the login screen.
    close();
}

void TfrmCambiaPassword::changeOperatorPassword()
{
    // The name comes from the login screen; if that screen is not a TfrmPassword, an empty name
    // goes to operatorLogin.
    const auto *login = qobject_cast<TfrmPassword *>(Screen::of(ScreenId::Password));
    const QString name = login ? login->operatorName() : QString();
    try {
        const LoginResult result = LoginCheck::operatorLogin(name, m_txtPasswordOld->text());
        if (result.outcome != LoginOutcome::Admitted) {
            RecordActivity(u"accesso_negato"_s, result.details, this);
            // Unlike the shared route, an unreadable store is also recorded as a refused access
            // here; Refused reads as a wrong old password, other outcomes such as a lockout get
            // their own text.
            if (result.outcome == LoginOutcome::PasswordStoreUnreadable)
                Messages::notice(ChangeFailure, this);
            else
                refuse(result.outcome == LoginOutcome::Refused ? WrongOld : LoginRefusalText(result.outcome),
                    { m_txtPasswordOld });
            return;
        }
        // The store's spelling of the name is used from here on, not the one typed at the login.
        const QString operatorName = result.admitted->name;
        // New password and confirmation go as typed; the store judges length and agreement, so
        // seven characters, for instance, come back as ShortPassword.
        switch (OperatorStore::setPassword(operatorName, m_txtPasswordNew->text(), m_txtConferma->text())) {
        case OperatorRefusal::None:
            break;
        case OperatorRefusal::ShortPassword:
            refuse(
                u"Attenzione: la password deve contenere almeno 8 caratteri."_s, { m_txtPasswordNew, m_txtConferma });
            return;
        case OperatorRefusal::ConfirmationDiffers:
            refuse(NotConfirmed, { m_txtPasswordNew, m_txtConferma });
            return;
        case OperatorRefusal::StoreMissing:
            refuse(LoginRefusalText(LoginOutcome::StoreMissing), { m_txtPasswordOld });
            return;
        case OperatorRefusal::StoreAltered:
            refuse(LoginRefusalText(LoginOutcome::StoreAltered), { m_txtPasswordOld });
            return;
        // Any other refusal, such as an unknown operator, reads as a wrong old password.
        default:
            refuse(WrongOld, { m_txtPasswordOld });
            return;
        }
        RecordActivity(u"cambio_password"_s, operatorName, this);
    } catch (const StorageError &) {
        Messages::notice(ChangeFailure, this);
        return;
    }
    Messages::notice(u"Modifica della password completata con successo."_s, this);
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

void TfrmCambiaPassword::refuse(const QString &message, const QList<QLineEdit *> &boxes)
{
    Messages::notice(message, this);
    for (QLineEdit *box : boxes)
        box->clear();
    // Every caller names at least one box; the first of them takes the focus.
    boxes.first()->setFocus(Qt::OtherFocusReason);
}
