/*
 * Tests the login, the start menu, the operators dialog and the register against a fresh
 * AppFixture for each test, which init builds and cleanup drops. Each test sets up operators
 * through OperatorStore and acts only through controls found by objectName. It reads the outcome
 * from the recorded messages, the visible windows and RegisterEvents. Clock::setFixed moves the
 * fixture's clock to cross the lockout minute. The string constants are the exact notices the
 * program shows, so a change of wording in the program must be matched here.
 */
#include "app/AppWindows.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/Operatori.h"
#include "app/Password.h"
#include "base/Crypt.h"
#include "base/PasswordStore.h"
#include "base/Session.h"
#include "clients/Anagrafica.h"
#include "storage/ActivityLog.h"
#include "storage/OperatorStore.h"
#include "visits/Registro.h"
#include "visits/StampaEmergenza.h"
#include "widgets/ClickableImage.h"
#include "widgets/HintLine.h"
#include "widgets/ListBox.h"

#include "AppFixture.h"
#include "TestHelpers.h"
#include "TestPrinting.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One notice serves an unknown name, an inactive operator and a wrong password alike, so the
// notice never tells which of these was wrong.
const QString WrongLogin = u"Attenzione: operatore o password errati."_s;
const QString TooMany = u"Attenzione: troppi tentativi errati. Riprovare tra 60 secondi."_s;
const QString Forbidden = u"Attenzione: il nome dell'operatore contiene caratteri non ammessi."_s;
const QString StoreMissing = u"Attenzione: l'archivio degli operatori (Operatori.ini) manca o non è leggibile."
                             " Ripristinarlo dalla copia di sicurezza."_s;
const QString StoreAltered = u"Attenzione: l'archivio degli operatori è stato modificato fuori dal programma."
                             " Ripristinarlo dalla copia di sicurezza."_s;
const QString NoLongerActive = u"Attenzione: l'operatore non è più attivo."_s;
const QString Reserved = u"Funzione riservata agli amministratori."_s;
// The fixture's clock at the start of every test; the lockout test reaches its times as offsets
// from it.
const QDateTime Start(QDate(2026, 3, 7), QTime(8, 30));

// Records every dialog shown while it lives, and closes it at once.
class DialogWatch : public QObject
{
public:
    // Installed on the application object, so it sees the Show event of every dialog for as long
    // as the watch exists.
    DialogWatch() { qApp->installEventFilter(this); }
    ~DialogWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && event->type() == QEvent::Show) {
            shown << dialog->objectName();
            // The reject is queued rather than made inside the Show event. The timer takes the
            // dialog as its context, so it is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, dialog, &QDialog::reject);
        }
        // Never swallows the event: the dialog still shows, only to be closed at once.
        return false;
    }
    QStringList shown;
};

} // namespace

class TestOperatorScreens : public QObject
{
    Q_OBJECT

private:
    std::optional<AppFixture> m_app;

    static QWidget *login() { return Windows().password(); }
    static QWidget *avvio() { return Windows().avvio(); }
    // Three operators in this order: an administrator, an active Operatore and a third Operatore
    // turned inactive. Row indexes and the count of three in the tests below rely on it.
    static void addOperators()
    {
        QCOMPARE(OperatorStore::add(u"Anna Rossi"_s, u"segreta123"_s, u"segreta123"_s, OperatorRole::Amministratore),
            OperatorRefusal::None);
        QCOMPARE(OperatorStore::add(u"Bruno"_s, u"bruno12345"_s, u"bruno12345"_s, OperatorRole::Operatore),
            OperatorRefusal::None);
        QCOMPARE(OperatorStore::add(u"Carla"_s, u"carla12345"_s, u"carla12345"_s, OperatorRole::Operatore),
            OperatorRefusal::None);
        bool active = true;
        // The out value is the state after the toggle. It starts true, so a call that never wrote
        // it fails the check.
        QCOMPARE(OperatorStore::toggleActive(u"Carla"_s, &active), OperatorRefusal::None);
        QVERIFY(!active);
    }
    void showLogin()
    {
        // Waiting for exposure makes the key clicks that follow reach a window that is really on
        // screen.
        Windows().password()->showScreen();
        QVERIFY(QTest::qWaitForWindowExposed(login()));
    }
    void logIn(const QString &name, const QString &password)
    {
        TypeInto(login(), u"txtOperatore"_s, name);
        TypeInto(login(), u"txtPassword"_s, password);
        ClickControl(login(), u"cmdOK"_s);
    }
    // A refusal leaves the login up and the start menu hidden, and empties the password box with
    // the focus in it, ready for another try.
    void expectRefused(const QString &text)
    {
        QCOMPARE(m_app->messages.lastText(), text);
        QVERIFY(login()->isVisible());
        QVERIFY(!avvio()->isVisible());
        QVERIFY(Control(login(), u"txtPassword"_s)->text().isEmpty());
        QCOMPARE(login()->focusWidget(), Control(login(), u"txtPassword"_s));
    }
    // The day's copy, then the register's check, end behind the start menu and go into the
    // register: wait for them, so that the lines after them come in the order the test makes them.
    static void waitForDayCopy(const QString &operatorName)
    {
        // QTRY_VERIFY keeps running the event loop until the line appears, since the check is
        // written only after the start menu shows.
        QTRY_VERIFY(!RegisterEvents().filter(operatorName + u" verifica_registro "_s).isEmpty());
        QVERIFY(RegisterEvents().contains(operatorName + u" copia_sicurezza 2026-03-07"_s));
    }

private Q_SLOTS:
    void init() { m_app.emplace(Start); }
    void cleanup() { m_app.reset(); }

    // An office that never made an operator logs in as it always did: no name box, the same size,
    // no way to change operator; the register names nobody.
    void withoutOperators()
    {
        // Only the shared password is set; the operators' store stays empty, so the old login
        // applies.
        PasswordStore::writePassword(PasswordText(u"portavel"_s));
        showLogin();
        QVERIFY(Control(login(), u"txtOperatore"_s)->isHidden());
        // The login's own size, the same one it has had without a name box.
        QCOMPARE(login()->size(), QSize(440, 280));
        TypeInto(login(), u"txtPassword"_s, u"portavel"_s);
        ClickControl(login(), u"cmdOK"_s);
        QVERIFY(avvio()->isVisible());
        QVERIFY(Control<ClickableImage>(avvio(), u"imgCambiaOperatore"_s)->isHidden());
        QVERIFY(Control<ClickableImage>(avvio(), u"imgOperatori"_s)->isEnabled());
        QCOMPARE(m_app->messages.count(), 0);
        // With nobody logged in, register lines carry "-" where an operator's name would go.
        waitForDayCopy(u"-"_s);
        QCOMPARE(RegisterEvents(),
            (QStringList {
                u"- accesso"_s, u"- copia_sicurezza 2026-03-07"_s, u"- verifica_registro integro: 2 righe"_s }));
    }

    void operatorChecks_data()
    {
        QTest::addColumn<bool>("others");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        // The role box's index. The "added" row stores an Operatore from index 1, and the
        // first-operator row is refused with 1 for the same reason.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("message");
        // An empty focus marks the one row the dialog accepts.
        QTest::addColumn<QString>("focus");
        const QString pw = u"Lunga1234"_s;
        QTest::newRow("blank name") << true << u"   "_s << pw << pw << 0
                                    << u"Attenzione: indicare il nome dell'operatore."_s << u"txtNome"_s;
        // Trimmed and in another case, the name still matches an existing operator, so names are
        // compared that way.
        QTest::newRow("name present in another case")
            << true << u" bruno "_s << pw << pw << 0 << u"Attenzione: esiste già un operatore con questo nome."_s
            << u"txtNome"_s;
        QTest::newRow("short password") << true << u"Dario"_s << u"corta12"_s << u"corta12"_s << 0
                                        << u"Attenzione: la password deve contenere almeno 8 caratteri."_s
                                        << u"txtPassword"_s;
        // The confirmation differs only in case and is refused: passwords are compared with case.
        QTest::newRow("confirmation in another case")
            << true << u"Dario"_s << pw << u"lunga1234"_s << 0
            << u"Attenzione: la password e la conferma non coincidono."_s << u"txtConferma"_s;
        // With no operators added, the store is empty and the first operator must be an
        // administrator.
        QTest::newRow("first operator not an administrator")
            << false << u"Dario"_s << pw << pw << 1
            << u"Attenzione: il primo operatore deve essere un amministratore."_s << u"cboRuolo"_s;
        QTest::newRow("added") << true << u"Dario"_s << pw << pw << 1 << u"Operatore aggiunto."_s << QString();
    }
    void operatorChecks()
    {
        QFETCH(bool, others);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(int, role);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        if (others)
            addOperators();
        const qsizetype before = others ? 3 : 0;

        TfrmOperatori dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        TypeInto(&dlg, u"txtNome"_s, name);
        TypeInto(&dlg, u"txtPassword"_s, password);
        TypeInto(&dlg, u"txtConferma"_s, confirmation);
        Control<QComboBox>(&dlg, u"cboRuolo"_s)->setCurrentIndex(role);
        // Each press gives exactly one message, whether the add is accepted or refused.
        ClickControl(&dlg, u"btnAggiungi"_s);

        QCOMPARE(m_app->messages.count(), 1);
        QCOMPARE(m_app->messages.lastText(), message);
        const QList<Operator> stored = OperatorStore::read();
        if (focus.isEmpty()) {
            QCOMPARE(m_app->messages.lastKind(), MessageKind::Information);
            QCOMPARE(stored.size(), before + 1);
            // The new operator is appended, so last() is the one just added.
            QCOMPARE(stored.last().role, OperatorRole::Operatore);
            QCOMPARE(
                Control<ListBox>(&dlg, u"lstOperatori"_s)->lines().last().simplified(), u"Dario Operatore attivo"_s);
            for (const QString &box : { u"txtNome"_s, u"txtPassword"_s, u"txtConferma"_s })
                QVERIFY(Control(&dlg, box)->text().isEmpty());
        } else {
            QCOMPARE(m_app->messages.lastKind(), MessageKind::Warning);
            QCOMPARE(stored.size(), before);
            QCOMPARE(dlg.focusWidget()->objectName(), focus);
        }
    }

    // A name holding a control character, pasted into the box, is refused where it is created.
    void operatorNameWithAControlCharacter()
    {
        addOperators();
        const QByteArray before = FileBytes(OperatorStore::path());
        TfrmOperatori dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // setText puts the control character in as a paste would, with no key events in between.
        Control(&dlg, u"txtNome"_s)->setText(u"Dario\x7f"_s);
        TypeInto(&dlg, u"txtPassword"_s, u"Lunga1234"_s);
        TypeInto(&dlg, u"txtConferma"_s, u"Lunga1234"_s);
        ClickControl(&dlg, u"btnAggiungi"_s);
        QCOMPARE(m_app->messages.lastText(), Forbidden);
        QCOMPARE(dlg.focusWidget()->objectName(), u"txtNome"_s);
        // The store's bytes are compared whole: a refused name leaves the file as it was.
        QCOMPARE(FileBytes(OperatorStore::path()), before);
    }

    // Neither a demotion nor a deactivation may leave the office without an active administrator;
    // a new password works at once.
    void lastAdministratorAndNewPassword()
    {
        addOperators();
        TfrmOperatori dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto *list = Control<ListBox>(&dlg, u"lstOperatori"_s);
        // The rows follow the store's order, so row 2 is the operator made inactive by
        // addOperators.
        QVERIFY(list->lines().at(2).contains(u"disattivato"_s));
        list->selectRow(0);
        // Row 0 is the only active administrator: both the deactivation and the demotion are
        // refused with the same notice.
        for (const QString &button : { u"btnDisattiva"_s, u"btnCambiaRuolo"_s }) {
            ClickControl(&dlg, button);
            QCOMPARE(m_app->messages.lastText(), u"Attenzione: deve restare almeno un amministratore attivo."_s);
        }
        QCOMPARE(OperatorStore::read().first().role, OperatorRole::Amministratore);
        QVERIFY(OperatorStore::read().first().active);

        TypeInto(&dlg, u"txtPassword"_s, u"nuovissima1"_s);
        TypeInto(&dlg, u"txtConferma"_s, u"nuovissima1"_s);
        ClickControl(&dlg, u"btnNuovaPassword"_s);
        QCOMPARE(m_app->messages.lastText(), u"Password modificata."_s);
        // The lookup by name ignores case; the new password works and the old one no longer does.
        QVERIFY(OperatorStore::verify(u"anna rossi"_s, u"nuovissima1"_s));
        QVERIFY(!OperatorStore::verify(u"anna rossi"_s, u"segreta123"_s));

        // A second administrator: now the first may step down.
        list->selectRow(1);
        ClickControl(&dlg, u"btnCambiaRuolo"_s);
        list->selectRow(0);
        ClickControl(&dlg, u"btnDisattiva"_s);
        QVERIFY(!OperatorStore::read().first().active);
        QVERIFY(list->lines().at(1).contains(u"Amministratore"_s));
        QVERIFY(list->lines().at(0).contains(u"disattivato"_s));
    }

    // A name in any case logs in; a wrong name, an inactive operator and a wrong password give the
    // same notice; the shared password opens nothing once operators exist.
    void loginByName()
    {
        PasswordStore::writePassword(PasswordText(u"portavel"_s));
        addOperators();
        showLogin();
        QVERIFY(Control(login(), u"txtOperatore"_s)->isVisible());
        // OK stays disabled until both the name and the password are typed.
        QVERIFY(!Control<QPushButton>(login(), u"cmdOK"_s)->isEnabled());
        TypeInto(login(), u"txtPassword"_s, u"portavel"_s);
        QVERIFY2(!Control<QPushButton>(login(), u"cmdOK"_s)->isEnabled(), "OK needs the operator's name too");

        // An unknown name, the inactive operator, a password in the wrong case and the shared
        // password, each refused with the same notice.
        const QList<std::pair<QString, QString>> refused = { { u"Nessuno"_s, u"segreta123"_s },
            { u"Carla"_s, u"carla12345"_s }, { u"Anna Rossi"_s, u"Segreta123"_s }, { u"Anna Rossi"_s, u"portavel"_s } };
        for (const auto &[name, password] : refused) {
            logIn(name, password);
            expectRefused(WrongLogin);
        }
        // Spaces around the name and any mix of case still find the operator.
        logIn(u"  anna ROSSI "_s, u"segreta123"_s);
        QVERIFY(avvio()->isVisible());
        waitForDayCopy(u"Anna Rossi"_s);
        QCOMPARE(Session::operatorName(), u"Anna Rossi"_s);
        QVERIFY(Control<ClickableImage>(avvio(), u"imgCambiaOperatore"_s)->isVisible());
        // A name that matches nobody is logged with a fixed text, never as typed; the others are
        // logged under the stored spelling.
        QCOMPARE(RegisterEvents().mid(0, 5),
            (QStringList { u"- accesso_negato nome sconosciuto"_s, u"- accesso_negato Carla"_s,
                u"- accesso_negato Anna Rossi"_s, u"- accesso_negato Anna Rossi"_s, u"Anna Rossi accesso"_s }));

        // Changing operator leaves nothing typed and nobody logged in.
        ClickControl(avvio(), u"imgCambiaOperatore"_s);
        QVERIFY(login()->isVisible());
        QVERIFY(Control(login(), u"txtOperatore"_s)->text().isEmpty());
        QVERIFY(Control(login(), u"txtPassword"_s)->text().isEmpty());
        // After the change of operator, nobody is logged in until the next login.
        QVERIFY(!Session::hasOperator());
        QCOMPARE(RegisterEvents().last(), u"Anna Rossi cambio_operatore"_s);
        logIn(u"bruno"_s, u"bruno12345"_s);
        QCOMPARE(Session::operatorName(), u"Bruno"_s);
    }

    // Five wrong passwords lock the name for a minute, even against the right one.
    void lockout()
    {
        addOperators();
        showLogin();
        // Five failures, all at the same fixed time.
        for (int i = 0; i < 5; ++i) {
            logIn(u"Bruno"_s, u"sbagliata%1"_s.arg(i));
            expectRefused(WrongLogin);
        }
        // 59 seconds after the failures the name is still locked, even for the right password
        // typed in another case.
        Clock::setFixed(Start.addSecs(59));
        logIn(u"BRUNO"_s, u"bruno12345"_s);
        expectRefused(TooMany);
        // Another name is not locked.
        logIn(u"Anna Rossi"_s, u"segreta123"_s);
        // The lock is per name: the administrator logs in at once.
        QVERIFY(avvio()->isVisible());
        ClickControl(avvio(), u"imgCambiaOperatore"_s);
        // At 60 seconds after the failures the lock has run out.
        Clock::setFixed(Start.addSecs(60));
        logIn(u"Bruno"_s, u"bruno12345"_s);
        QVERIFY(avvio()->isVisible());
    }

    // After five failures, the same name pasted with an invisible character or spelt otherwise
    // finds the lock, or is refused for its characters; it never gets a fresh count.
    void lockedNameOtherwiseSpelt_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("message");
        // Control characters and the zero-width joiner are refused for their characters and logged
        // as an unknown name; none of them reaches a fresh count.
        QTest::newRow("DEL after the name") << u"Bruno\x7f"_s << Forbidden;
        QTest::newRow("control character before it") << u"\x02"
                                                        u"Bruno"_s
                                                     << Forbidden;
        QTest::newRow("C1 control after it") << u"Bruno\u009f"_s << Forbidden;
        QTest::newRow("zero-width joiner inside") << u"Bru\u200Dno"_s << Forbidden;
        // The no-break space is trimmed and the case ignored, so this spelling finds the locked
        // name and its lock.
        QTest::newRow("other case, no-break space after it") << u"bRUNO\u00A0"_s << TooMany;
    }
    void lockedNameOtherwiseSpelt()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, message);
        addOperators();
        showLogin();
        for (int i = 0; i < 5; ++i) {
            logIn(u"Bruno"_s, u"sbagliata%1"_s.arg(i));
            expectRefused(WrongLogin);
        }
        // Set as pasted, so the invisible characters reach the box unchanged.
        Control(login(), u"txtOperatore"_s)->setText(pasted);
        TypeInto(login(), u"txtPassword"_s, u"bruno12345"_s);
        ClickControl(login(), u"cmdOK"_s);
        QCOMPARE(m_app->messages.lastText(), message);
        QVERIFY(login()->isVisible());
        QVERIFY(!avvio()->isVisible());
        QVERIFY(!Session::hasOperator());
        // A refused name is logged as unknown; the other spelling is logged as a refused login of
        // the locked operator.
        QCOMPARE(RegisterEvents().last(),
            message == Forbidden ? u"- accesso_negato nome sconosciuto"_s : u"- accesso_negato Bruno"_s);
    }

    // A store deleted, emptied or edited by hand opens nothing once the office has had operators,
    // whatever is typed: the shared password no longer opens the program either.
    void damagedStoreOpensNothing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        QTest::newRow("deleted") << u"delete"_s << StoreMissing << u"archivio operatori mancante"_s;
        QTest::newRow("emptied") << u"empty"_s << StoreMissing << u"archivio operatori mancante"_s;
        QTest::newRow("a role raised by hand") << u"role"_s << StoreAltered << u"archivio operatori alterato"_s;
    }
    void damagedStoreOpensNothing()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        QFETCH(QString, details);
        PasswordStore::writePassword(PasswordText(u"portavel"_s));
        addOperators();
        const QString store = OperatorStore::path();
        // Removed, emptied, or edited so that the Operatore reads as an administrator. The store
        // reports the edit as altered, not as a raise of rights.
        if (damage == u"delete"_s)
            QVERIFY(QFile::remove(store));
        else if (damage == u"empty"_s)
            WriteFileBytes(store, QByteArray());
        else
            WriteFileBytes(
                store, FileBytes(store).replace("Nome=Bruno\nRuolo=Operatore", "Nome=Bruno\nRuolo=Amministratore"));
        showLogin();
        QVERIFY(Control(login(), u"txtOperatore"_s)->isVisible());
        // Even the administrator and the shared password are refused while the store is damaged.
        for (const auto &[name, password] : { std::pair(u"Bruno"_s, u"bruno12345"_s),
                 std::pair(u"Anna Rossi"_s, u"segreta123"_s), std::pair(u"Anna Rossi"_s, u"portavel"_s) }) {
            logIn(name, password);
            expectRefused(message);
            // Each damage is logged with its own detail text.
            QCOMPARE(RegisterEvents().last(), u"- accesso_negato "_s + details);
        }
        QVERIFY(!Session::hasOperator());
    }

    // A password typed into the name box never reaches the register.
    void unknownNameInTheRegister()
    {
        addOperators();
        showLogin();
        // A password typed into the name box matches no operator.
        logIn(u"segreta123"_s, u"segreta123"_s);
        expectRefused(WrongLogin);
        QCOMPARE(RegisterEvents().last(), u"- accesso_negato nome sconosciuto"_s);
        // The log's raw bytes hold no trace of the password that was typed as a name.
        QVERIFY(!FileBytes(ActivityLog::path()).contains("segreta123"));
    }

    // The lockout met in "Cambia password" is a refused login, noted as one.
    void lockoutInChangePasswordIsNoted()
    {
        addOperators();
        showLogin();
        // Five failed logins lock the name before "Cambia password" is opened.
        for (int i = 0; i < 5; ++i)
            logIn(u"Bruno"_s, u"sbagliata%1"_s.arg(i));
        TypeInto(login(), u"txtOperatore"_s, u"Bruno"_s);
        ClickControl(login(), u"btnCambiaPassword"_s);
        QWidget *change = Windows().cambiaPassword();
        TypeInto(change, u"txtPasswordOld"_s, u"bruno12345"_s);
        TypeInto(change, u"txtPasswordNew"_s, u"nuovapass1"_s);
        TypeInto(change, u"txtConferma"_s, u"nuovapass1"_s);
        ClickControl(change, u"cmdOK"_s);
        QCOMPARE(m_app->messages.lastText(), TooMany);
        // Five refusals from the login and one from the change of password make six.
        QCOMPARE(RegisterEvents().count(u"- accesso_negato Bruno"_s), 6);
        // The refused change leaves the old password in force.
        QVERIFY(OperatorStore::verify(u"Bruno"_s, u"bruno12345"_s));
    }

    // A role changed at another desk takes effect at the next window shown, and a control shown
    // open is looked at again when it is pressed.
    void roleChangedAtAnotherDesk()
    {
        addOperators();
        showLogin();
        logIn(u"Bruno"_s, u"bruno12345"_s);
        waitForDayCopy(u"Bruno"_s);
        TfrmRegistro *reg = Windows().registro();
        reg->setYearFile(m_app->file(u"2026.vis"_s));
        auto *excel = Control<QPushButton>(reg, u"btnExcel"_s);

        // The name in lower case finds the operator; the first change raises the Operatore to
        // administrator.
        QCOMPARE(OperatorStore::changeRole(u"bruno"_s), OperatorRefusal::None);
        // Roles are applied again on each show, so the register now opens the export.
        Windows().avvio()->switchTo(reg);
        QVERIFY(excel->isEnabled());
        QCOMPARE(reg->findChild<HintLine *>()->hint(excel),
            u"Esporta le schede in archivio in un file di Microsoft Excel."_s);
        reg->switchTo(Windows().avvio());
        auto *operatori = Control<ClickableImage>(avvio(), u"imgOperatori"_s);
        QVERIFY(operatori->isEnabled());

        // The second change lowers the operator again, while the start menu still shows the
        // control open.
        QCOMPARE(OperatorStore::changeRole(u"Bruno"_s), OperatorRefusal::None);
        // Watching starts before the press, so any dialog the press opened would be recorded.
        DialogWatch watch;
        ClickControl(avvio(), u"imgOperatori"_s);
        QVERIFY(!operatori->isEnabled());
        QCOMPARE(operatori->toolTip(), Reserved);
        // No dialog was shown: the press found the role changed, closed the control and was
        // swallowed.
        QVERIFY(watch.shown.isEmpty());
        Windows().avvio()->switchTo(reg);
        QVERIFY(!excel->isEnabled());
        // The session itself now counts as restricted, so the register closes the export at its
        // next show.
        QVERIFY(Session::isRestricted());
    }

    // An operator deactivated at another desk, or a store taken away or edited, ends the session
    // at the next window shown, a screen or a dialog: every window closes and the login says why.
    void sessionEndsAtTheNextWindow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("message");
        QTest::newRow("deactivated, a screen") << u"deactivate"_s << false << NoLongerActive;
        QTest::newRow("deactivated, a dialog") << u"deactivate"_s << true << NoLongerActive;
        QTest::newRow("store deleted") << u"delete"_s << false << StoreMissing;
        QTest::newRow("store edited by hand, a dialog") << u"edit"_s << true << StoreAltered;
    }
    void sessionEndsAtTheNextWindow()
    {
        QFETCH(QString, change);
        QFETCH(bool, dialog);
        QFETCH(QString, message);
        addOperators();
        showLogin();
        logIn(u"Bruno"_s, u"bruno12345"_s);
        waitForDayCopy(u"Bruno"_s);
        QVERIFY(avvio()->isVisible());
        // Deactivated, removed, or given just one more newline at the end, which is enough for the
        // store to be reported as altered.
        if (change == u"deactivate"_s)
            QCOMPARE(OperatorStore::toggleActive(u"Bruno"_s), OperatorRefusal::None);
        else if (change == u"delete"_s)
            QVERIFY(QFile::remove(OperatorStore::path()));
        else
            WriteFileBytes(OperatorStore::path(), FileBytes(OperatorStore::path()) + "\n");
        const qsizetype before = m_app->messages.count();
        // The info image opens a dialog, so the end is also checked from a dialog's show;
        // otherwise from a screen's.
        if (dialog)
            ClickControl(avvio(), u"imgInfo"_s);
        else
            Windows().anagrafica()->showScreen();
        // QTRY because the return to the login is queued and runs only after the event loop turns.
        QTRY_VERIFY(login()->isVisible());
        QCOMPARE(m_app->messages.count(), before + 1);
        QCOMPARE(m_app->messages.lastText(), message);
        // Only the login is left: any dialog was rejected and every other screen hidden.
        QCOMPARE(VisibleWindows(), QStringList { u"TfrmPassword"_s });
        QVERIFY(!Session::hasOperator());
    }

    // "Cambia password" changes the password of the operator named on the login screen.
    void changeNamedOperatorsPassword()
    {
        PasswordStore::writePassword(PasswordText(u"portavel"_s));
        addOperators();
        showLogin();
        // The name in capitals still chooses the operator whose password will change.
        TypeInto(login(), u"txtOperatore"_s, u"BRUNO"_s);
        ClickControl(login(), u"btnCambiaPassword"_s);
        QWidget *change = Windows().cambiaPassword();
        QVERIFY(change->isVisible());
        const auto attempt = [&](const QString &old, const QString &fresh, const QString &confirmation) {
            TypeInto(change, u"txtPasswordOld"_s, old);
            TypeInto(change, u"txtPasswordNew"_s, fresh);
            TypeInto(change, u"txtConferma"_s, confirmation);
            ClickControl(change, u"cmdOK"_s);
        };
        // The shared password is not this operator's old one and is refused.
        attempt(u"portavel"_s, u"nuovapass1"_s, u"nuovapass1"_s);
        QCOMPARE(m_app->messages.lastText(), u"Attenzione: vecchia password errata."_s);
        attempt(u"bruno12345"_s, u"corta"_s, u"corta"_s);
        QCOMPARE(m_app->messages.lastText(), u"Attenzione: la password deve contenere almeno 8 caratteri."_s);
        attempt(u"bruno12345"_s, u"nuovapass1"_s, u"nuovapass1"_s);
        QCOMPARE(m_app->messages.lastText(), u"Modifica della password completata con successo."_s);
        // A completed change brings the login back.
        QVERIFY(login()->isVisible());
        QVERIFY(OperatorStore::verify(u"Bruno"_s, u"nuovapass1"_s));
        QVERIFY(!OperatorStore::verify(u"Bruno"_s, u"bruno12345"_s));
        // The shared store is not the operators' and stays as it was.
        QCOMPARE(PasswordStore::readPassword(), PasswordText(u"portavel"_s));
        // Logged with no operator, since nobody had logged in.
        QCOMPARE(RegisterEvents().last(), u"- cambio_password Bruno"_s);
    }

    // An "Operatore" finds the administrators' functions closed, with a hint that says why.
    void rolesCloseFunctions()
    {
        addOperators();
        // The Operatore first, then the administrator; each round ends by changing operator, which
        // returns to the login.
        for (const bool administrator : { false, true }) {
            showLogin();
            logIn(administrator ? u"Anna Rossi"_s : u"Bruno"_s, administrator ? u"segreta123"_s : u"bruno12345"_s);
            QVERIFY(avvio()->isVisible());
            auto *operatori = Control<ClickableImage>(avvio(), u"imgOperatori"_s);
            QCOMPARE(operatori->isEnabled(), administrator);
            QCOMPARE(
                operatori->toolTip(), administrator ? u"Gestione degli operatori e dei loro permessi."_s : Reserved);

            TfrmRegistro *reg = Windows().registro();
            reg->setYearFile(m_app->file(u"2026.vis"_s));
            reg->showScreen();
            auto *excel = Control<QPushButton>(reg, u"btnExcel"_s);
            QCOMPARE(excel->isEnabled(), administrator);
            QCOMPARE(reg->findChild<HintLine *>()->hint(excel),
                administrator ? u"Esporta le schede in archivio in un file di Microsoft Excel."_s : Reserved);
            reg->hide();

            TfrmAnagrafica *ana = Windows().anagrafica();
            ana->showScreen();
            auto *esporta = Control<ClickableImage>(ana, u"cmdEsporta"_s);
            QCOMPARE(esporta->isEnabled(), administrator);
            QCOMPARE(ana->findChild<HintLine *>()->hint(esporta),
                administrator ? u"Esporta le schede in archivio in un file di Microsoft Excel."_s : Reserved);
            ana->hide();
            ClickControl(avvio(), u"imgCambiaOperatore"_s);
        }
    }

    // The logged-in operator's name on a new card and on the exit, both still editable; the save
    // goes into the register under that name.
    void operatorOnTheCard()
    {
        addOperators();
        showLogin();
        logIn(u"bruno"_s, u"bruno12345"_s);
        waitForDayCopy(u"Bruno"_s);
        TfrmRegistro *reg = Windows().registro();
        reg->setYearFile(m_app->file(u"2026.vis"_s));
        reg->showScreen();
        QCOMPARE(Control(reg, u"txtOperatoreEnt"_s)->text(), u"Bruno"_s);
        // Filled in from the session, yet still open to typing.
        QVERIFY(!Control(reg, u"txtOperatoreEnt"_s)->isReadOnly());
        ClickControl(reg, u"impDataUsc"_s);
        QCOMPARE(Control(reg, u"txtOperatoreUsc"_s)->text(), u"Bruno"_s);
        TypeInto(reg, u"txtOperatoreUsc"_s, u"Portiere"_s);
        // A second press leaves a name already typed into the exit box as it is.
        ClickControl(reg, u"impDataUsc"_s);
        QCOMPARE(Control(reg, u"txtOperatoreUsc"_s)->text(), u"Portiere"_s);

        TypeInto(reg, u"txtCognome"_s, u"Verdi"_s);
        TypeInto(reg, u"txtNome"_s, u"Luca"_s);
        ClickControl(reg, u"impOraUscita"_s);
        ClickControl(reg, u"btnSalva"_s);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Information);
        // The first save makes card 1 and the second rewrites it; each is logged with its own
        // word.
        QCOMPARE(RegisterEvents().last(), u"Bruno salvataggio_visita 2026.vis 1 nuova"_s);
        ClickControl(reg, u"btnSalva"_s);
        QCOMPARE(RegisterEvents().last(), u"Bruno salvataggio_visita 2026.vis 1 modifica"_s);

        // The receipt and the roll-call, once printed, under the same name.
        const PdfPrinting printing(m_app->file(u"stampa.pdf"_s));
        // Queued before the click, so it runs inside the receipt's modal loop and presses its
        // print button.
        QTimer::singleShot(0, this, [] {
            if (QWidget *receipt = QApplication::activeModalWidget())
                ClickControl(receipt, u"btnStampa"_s);
        });
        ClickControl(reg, u"btnStampa"_s);
        // PdfPrinting counts the print dialogs: exactly one, from the receipt.
        QCOMPARE(printing.dialogs, 1);
        QCOMPARE(RegisterEvents().last(), u"Bruno stampa ricevuta 2026.vis 1"_s);
        PrintEmergencyList(reg);
        QCOMPARE(RegisterEvents().last(), u"Bruno emergenza 0"_s);

        const ActivityLog::Check check = ActivityLog::verify(ActivityLog::path());
        QVERIFY(check.intact);
        // Seven lines: the login, the day's copy, the register check, the two saves, the receipt
        // and the roll-call; verify reports them intact.
        QCOMPARE(check.lines, 7);
    }

    // A register that cannot be written never stops a save; with operators it is said once a run.
    void registerFailureWarnsOnce()
    {
        addOperators();
        // A directory at the log's path makes every write to the log fail.
        QVERIFY(QDir().mkdir(ActivityLog::path()));
        showLogin();
        logIn(u"bruno"_s, u"bruno12345"_s);
        QVERIFY(avvio()->isVisible());
        const QString warning = u"Attenzione: non è stato possibile scrivere nel registro delle attività."_s;
        // The failure is told at the login, the first write of the run.
        QCOMPARE(m_app->messages.lastText(), warning);
        TfrmRegistro *reg = Windows().registro();
        reg->setYearFile(m_app->file(u"2026.vis"_s));
        reg->showScreen();
        TypeInto(reg, u"txtCognome"_s, u"Verdi"_s);
        TypeInto(reg, u"txtNome"_s, u"Luca"_s);
        const qsizetype before = m_app->messages.count();
        ClickControl(reg, u"btnSalva"_s);
        // Only the save's own message follows; the failure is not told again.
        QCOMPARE(m_app->messages.count(), before + 1);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Information);
        // The card is still written: the file holds exactly one record.
        QCOMPARE(QFileInfo(m_app->file(u"2026.vis"_s)).size(), qint64(TSchedaVisita::RecordSize));
    }
};

// Creates the application that the screens need and runs every private slot as a test.
QTEST_MAIN(TestOperatorScreens)
#include "TestOperatorScreens.moc"
