/*
 * The login screen: it builds its boxes and buttons, keeps OK enabled only while the needed boxes
 * hold text, and on OK checks either the installation's shared password or, once OperatorStore
 * reports operators, an operator's name and password. onShow picks the layout each time the screen
 * appears, so the operator box shows up without a restart. Every refusal goes through refuse,
 * which registers it, shows a message and empties the password box. Every admission goes through
 * enter, which empties both boxes and switches to the start menu.
 */
#include "app/Password.h"

#include "app/Avvio.h"
#include "base/PasswordStore.h"
#include "base/ProgramFolder.h"
#include "base/Session.h"
#include "storage/LoginCheck.h"
#include "storage/OperatorStore.h"
#include "storage/StorageError.h"
#include "widgets/Activity.h"
#include "widgets/FocusFrame.h"
#include "widgets/Look.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Shown by both login paths when the password store exists but cannot be read.
const QString ReadFailure = u"Attenzione: si è verificato un errore durante la procedura di lettura della password."
                            " Si consiglia di reinstallare il software."_s;

bool isEnter(const QEvent *event)
{
    // The cast holds only for key events; both callers test for QEvent::KeyPress first, and &&
    // stops before this call otherwise.
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

QLineEdit *MakePasswordBox(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setEchoMode(QLineEdit::Password);
    box->setFont(VerdanaFont(14, true));
    box->setStyleSheet(
        u"QLineEdit { background: white; color: %1; border: 1px solid %2; border-radius: 3px; padding: 0px 6px; }"_s
            .arg(Palette::BoxInk.name(), Palette::PasswordBorder.name()));
    AttachFocusFrame(box);
    return box;
}

TfrmPassword::TfrmPassword(QWidget *parent)
    : Screen(u"TfrmPassword"_s, u" Portavel - Autenticazione"_s, Screen::Kind::Fixed, QSize(440, 280), parent)
{
    setBackground(Palette::LoginTop, Palette::LoginBottom);
    QWidget *p = panel();
    MakeBanner(p, BannerStyle::Login, LoginBannerRect, u"Immetti la password e premi OK."_s, u":/img/lucchetto.svg"_s);

    const LabelLook caption { VerdanaFont(10, true), Palette::ButtonInk };
    m_lblOperatore = MakeLabel(p, u"lblOperatore"_s, u"Operatore:"_s, QRect(40, 96, 360, 20), caption);
    m_txtOperatore = MakePasswordBox(p, u"txtOperatore"_s, QRect(40, 118, 360, 38));
    // MakePasswordBox masks its text, so the operator's name is switched back to plain echo.
    m_txtOperatore->setEchoMode(QLineEdit::Normal);
    m_lblPassword = MakeLabel(p, u"lblPassword"_s, u"Password:"_s, QRect(40, 166, 360, 20), caption);
    // The y given here is overwritten by layOut, which places the box at 126 or 188.
    m_txtPassword = MakePasswordBox(p, u"txtPassword"_s, QRect(40, 126, 360, 38));
    m_btnCambiaPassword = MakeButton(p, u"btnCambiaPassword"_s, u"Cambia password"_s, QRect(40, 210, 150, 34));
    m_cmdOK = MakeButton(p, u"cmdOK"_s, u"OK"_s, QRect(226, 210, 84, 34));
    m_cmdEsci = MakeButton(p, u"cmdEsci"_s, u"Esci"_s, QRect(316, 210, 84, 34));
    // Starts disabled; txtPasswordChange enables it once the boxes hold text.
    m_cmdOK->setEnabled(false);
    m_lblMemory = MakeHiddenLabel(p, u"lblMemory"_s);

    setTabOrder(m_txtOperatore, m_txtPassword);
    setTabOrder(m_txtPassword, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdEsci);
    setTabOrder(m_cmdEsci, m_btnCambiaPassword);

    connect(m_txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    // The filter sends Enter to the next box or to OK. KeyRelease re-checks OK as well as
    // textChanged does.
    m_txtPassword->installEventFilter(this);
    connect(m_txtOperatore, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    m_txtOperatore->installEventFilter(this);
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(m_cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(m_btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
    // Starts in the shared-password layout; onShow redoes it with the store's real state.
    layOut(false);
}

void TfrmPassword::layOut(bool withOperators)
{
    m_lblOperatore->setVisible(withOperators);
    m_txtOperatore->setVisible(withOperators);
    m_lblPassword->setVisible(withOperators);
    // With operators the password box moves from y 126 to 188, the buttons from 210 to 272, and
    // the panel grows from 440x280 to 440x342.
    const int shift = withOperators ? 62 : 0;
    m_txtPassword->move(40, 126 + shift);
    m_btnCambiaPassword->move(40, 210 + shift);
    m_cmdOK->move(226, 210 + shift);
    m_cmdEsci->move(316, 210 + shift);
    setPanelSize(QSize(440, 280 + shift));
    // OK depends on whether the operator box is hidden, so it is re-checked after the visibility
    // changes.
    txtPasswordChange();
}

void TfrmPassword::clearPassword()
{
    m_txtPassword->clear();
    m_lblMemory->clear();
}

void TfrmPassword::clearBoxes()
{
    m_txtOperatore->clear();
    clearPassword();
}

QString TfrmPassword::operatorName() const
{
    return m_txtOperatore->text();
}

void TfrmPassword::onShow()
{
    const bool withOperators = OperatorStore::configured();
    layOut(withOperators);
    // An empty operator box takes the focus first; otherwise, as after a refused password, the
    // password box does.
    if (withOperators && TrimmedText(m_txtOperatore).isEmpty())
        m_txtOperatore->setFocus(Qt::OtherFocusReason);
    else
        m_txtPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::onClose()
{
    // Closing the login screen ends the whole application.
    QApplication::quit();
}

bool TfrmPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtOperatore) {
        if (event->type() == QEvent::KeyPress && isEnter(event)) {
            m_txtPassword->setFocus(Qt::TabFocusReason);
            // The Enter key is consumed so the line edit does not act on it too.
            return true;
        }
        if (event->type() == QEvent::KeyRelease)
            txtPasswordChange();
    }
    if (watched == m_txtPassword) {
        if (event->type() == QEvent::KeyPress && isEnter(event)) {
            // Enter in the password box logs in only when OK is enabled.
            txtPasswordKeyDown();
            return true;
        }
        if (event->type() == QEvent::KeyRelease)
            txtPasswordChange();
    }
    return Screen::eventFilter(watched, event);
}

void TfrmPassword::txtPasswordChange()
{
    // A hidden operator box counts as filled. With operators, "ROSSI" and a blank password leaves
    // OK disabled, because the password is checked after trimming.
    m_cmdOK->setEnabled(!TrimmedText(m_txtPassword).isEmpty()
        && (m_txtOperatore->isHidden() || !TrimmedText(m_txtOperatore).isEmpty()));
}

void TfrmPassword::txtPasswordKeyDown()
{
    if (m_cmdOK->isEnabled())
        cmdOKClick();
}

void TfrmPassword::cmdOKClick()
{
    // Once operators exist, the shared password is not checked at all.
    if (OperatorStore::configured()) {
        operatorLogin();
        return;
    }
    // Without its store the program would refuse every password, the right one too.
    if (!QFileInfo::exists(PasswordStore::path())) {
        Messages::notice(
            u"Attenzione: il file delle password unins000.dll non si trova nella cartella degli archivi."_s, this);
        m_txtPassword->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Any outcome not listed here is reported as a wrong password.
    const LoginResult result = LoginCheck::sharedLogin(m_txtPassword->text());
    switch (result.outcome) {
    case LoginOutcome::Admitted:
        RecordActivity(u"accesso"_s, QString(), this);
        enter();
        return;
    case LoginOutcome::PasswordStoreUnreadable:
        Messages::notice(ReadFailure, this);
        return;
    case LoginOutcome::Locked:
        // A locked login gets the store's own refusal text, not the wrong-password message.
        refuse(result, LoginRefusalText(result.outcome), m_txtPassword);
        return;
    default:
        refuse(result, u"Attenzione: password errata."_s, m_txtPassword);
        return;
    }
}

void TfrmPassword::refuse(const LoginResult &result, const QString &text, QLineEdit *focus)
{
    RecordActivity(u"accesso_negato"_s, result.details, this);
    Messages::notice(text, this);
    // The password box is emptied whatever box gets the focus, so a retry always starts from a
    // blank password.
    m_txtPassword->clear();
    focus->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::operatorLogin()
{
    // A wrong name, an inactive operator and a wrong password look alike: the screen tells no one
    // which names exist.
    LoginResult result;
    try {
        result = LoginCheck::operatorLogin(operatorName(), m_txtPassword->text());
    } catch (const StorageError &) {
        // Without its password library the program lets nobody in, and the shared password no
        // longer does either.
        result.details = u"nome sconosciuto"_s;
    }
    switch (result.outcome) {
    case LoginOutcome::Admitted:
        Session::logIn(result.admitted->name, result.admitted->role);
        RecordActivity(u"accesso"_s, QString(), this);
        enter();
        return;
    case LoginOutcome::Refused:
        refuse(result, u"Attenzione: operatore o password errati."_s, m_txtPassword);
        return;
    case LoginOutcome::PasswordStoreUnreadable:
        refuse(result, ReadFailure, m_txtPassword);
        return;
    case LoginOutcome::ForbiddenName:
        // A forbidden name puts the focus in the operator box, where the fault lies.
        refuse(result, LoginRefusalText(result.outcome), m_txtOperatore);
        return;
    default:
        refuse(result, LoginRefusalText(result.outcome), m_txtPassword);
        return;
    }
}

void TfrmPassword::enter()
{
    // The login screen comes back only for the next operator; keep nothing typed in it.
    clearBoxes();
    if (IsWritableFolder(ProgramFolder())) {
        // The day's copy runs behind the start menu: the desk is not kept waiting for it.
        auto *avvio = static_cast<TfrmAvvio *>(Screen::of(ScreenId::Avvio));
        // The menu is shown before the backup starts.
        switchTo(avvio);
        avvio->startDailyBackup();
    } else {
        // Archives that cannot be written are still read; the operator must know saves will fail.
        switchTo(Screen::of(ScreenId::Avvio));
        Messages::warning(u"Attenzione: la cartella degli archivi non consente la scrittura: le schede si possono"
                          " consultare ma non salvare."_s,
            Screen::of(ScreenId::Avvio));
    }
}

void TfrmPassword::cmdEsciClick()
{
    close();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    switchTo(Screen::of(ScreenId::CambiaPassword));
}
