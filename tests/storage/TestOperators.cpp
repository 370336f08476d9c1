/*
 * Exercises the operator store, the login lock and the login check through QTest, with each test
 * function and data row running in its own program folder. Stores are mostly written by hand with
 * section() and KnownHash, so only the tests that add operators or set passwords pay for hashing;
 * storeBytes() then lets a test prove that a refused change left the file byte for byte as it was.
 * The two concurrency tests start this same executable again, and main() turns such a copy into
 * addAsChild or lockAsChild according to its first argument; parent and child talk over stdin and
 * stdout. The toString overloads let QCOMPARE print enum names instead of numbers.
 */
#include "TestHelpers.h"

#include "WriteFaults.h"

#include "base/Clock.h"
#include "base/PasswordStore.h"
#include "storage/LoginAttempts.h"
#include "storage/LoginCheck.h"
#include "storage/OperatorStore.h"
#include "storage/StorageError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

// Registering the enums lets them be QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(OperatorRefusal)
Q_DECLARE_METATYPE(OperatorRole)
Q_DECLARE_METATYPE(StoreState)
Q_DECLARE_METATYPE(LoginOutcome)

char *toString(OperatorRefusal refusal)
{
    // Each enumerator's value indexes this list, so the list must keep the enum's order and
    // length. qstrdup allocates with new[], which is what QTest expects when it frees the string
    // it gets back.
    static const char *const names[]
        = { "None", "BlankName", "NameTaken", "ShortPassword", "ConfirmationDiffers", "FirstNotAdministrator",
              "NoActiveAdministrator", "UnknownOperator", "ForbiddenName", "StoreMissing", "StoreAltered" };
    return qstrdup(names[int(refusal)]);
}

char *toString(StoreState state)
{
    // Indexed by the StoreState value, so the list must follow the enum's order.
    static const char *const names[] = { "NoOperators", "Usable", "Missing", "Altered" };
    return qstrdup(names[int(state)]);
}

char *toString(LoginOutcome outcome)
{
    // Indexed by the LoginOutcome value, so the list must follow the enum's order.
    static const char *const names[] = { "Admitted", "Refused", "Locked", "ForbiddenName", "StoreMissing",
        "StoreAltered", "PasswordStoreUnreadable" };
    return qstrdup(names[int(outcome)]);
}

namespace {

// Switch for the adding child. main() also requires exactly four arguments before it acts on it.
const char ChildSwitch[] = "--add-child";
// Switch for the lock-checking child. main() also requires exactly five arguments before it acts
// on it.
const char LockChildSwitch[] = "--lock-child";
// Each desk adds the shared name and then this many of its own. Each child therefore loops
// OwnOperatorsPerDesk + 1 times, and the store should end with 1 + 2 × 3 = 7 names.
constexpr int OwnOperatorsPerDesk = 3;

// Made by libsodium's crypto_pwhash_str from KnownPassword: stores written by hand use it, so only
// the tests about making hashes pay for one, and a hash written by an earlier build must still let
// its operator in.
const QByteArray KnownHash
    = "$argon2id$v=19$m=65536,t=2,p=1$CYTuiq/Hg748zXRAZCXrOw$8ze34/edmRJlJC+t/zHob8pR5W/EiU/Lk5TgaxeQZCg";
// Verifying against KnownHash admits only this exact text: verify_data shows that one trailing
// blank is refused.
const QString KnownPassword = u"Cancello-Nord-7"_s;

// Builds one section in the layout the program itself writes: a header, then Nome, Ruolo, Attivo
// and Password, then a blank line. For example, section(2, "X", "Operatore", false) gives
// "[Operatore2]\nNome=X\nRuolo=Operatore\nAttivo=0\nPassword=" + KnownHash + "\n\n". Every
// operator built here therefore logs in with KnownPassword.
QByteArray section(int number, const QByteArray &name, const QByteArray &role, bool active)
{
    return "[Operatore" + QByteArray::number(number) + "]\nNome=" + name + "\nRuolo=" + role
        + "\nAttivo=" + (active ? "1" : "0") + "\nPassword=" + KnownHash + "\n\n";
}

// One active administrator, the starting point of most tests. Because an administrator exists, a
// later add may take either role.
const QByteArray OneAdministrator = section(1, "Mario Rossi", "Amministratore", true);

// Truncate so that shorter contents fully replace longer ones. A failed check inside this helper
// marks the test failed, but the caller goes on.
void writeStore(const QByteArray &bytes)
{
    QFile file(OperatorStore::path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The store's bytes; nothing when there is no file.
std::optional<QByteArray> storeBytes()
{
    // Any failure to open, not only a missing file, reads as nothing. Tests compare the optional,
    // so "no file" and "empty file" stay distinct.
    QFile file(OperatorStore::path());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Keeps the store's order, so comparisons check the sequence of operators as well as its contents.
QStringList namesOf(const QList<Operator> &operators)
{
    QStringList names;
    for (const Operator &op : operators)
        names << op.name;
    return names;
}

// One desk adding operators while another does: at each go from the test one operator, the
// shared name first, then its own ones, answering with the refusal. Both desks get each go at
// once, so their adds overlap every time.
int addAsChild(const QString &folder, const QString &desk)
{
    // The parent passes its own temporary folder, so both desks work on one store file.
    SetProgramFolder(folder);
    try {
        // Runs from 0 to OwnOperatorsPerDesk inclusive, which gives four goes; go 0 is the shared
        // name.
        for (int i = 0; i <= OwnOperatorsPerDesk; ++i) {
            // Flushed because stdout into a pipe is buffered: the parent must see "ready" before
            // this child blocks on fgets.
            std::printf("ready\n");
            std::fflush(stdout);
            char go[8];
            // If input ends before a go, the child exits with 2, which the parent's exit-code
            // check reports.
            if (!std::fgets(go, sizeof go, stdin))
                return 2;
            // For example, desk "Ingresso" at i = 2 adds "Ingresso 2". All four adds ask for the
            // administrator role, which is allowed once any administrator exists.
            const QString name = i == 0 ? u"Condiviso"_s : desk + u' ' + QString::number(i);
            // The refusal is printed as its integer; the parent converts the expected enumerators
            // with int() in the same way.
            std::printf(
                "%d\n", int(OperatorStore::add(name, KnownPassword, KnownPassword, OperatorRole::Amministratore)));
        }
    } catch (const StorageError &error) {
        // A StorageError ends the child with 1. Its message reaches the parent's stderr because
        // the error channel is forwarded.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

// A copy of the program started afresh, at `at`: whether the name (hexadecimal UTF-8) is locked there.
int lockAsChild(const QString &folder, const QByteArray &hexName, const QString &at)
{
    // A freshly started process holds nothing in memory, so only what LoginAttempts keeps on disk
    // can make the answer "locked".
    SetProgramFolder(folder);
    // The moment travels as ISO text with milliseconds, so the child checks at exactly the time
    // the parent chose.
    Clock::setFixed(QDateTime::fromString(at, Qt::ISODateWithMs));
    // The name arrives hex encoded, so characters such as DEL survive the command line unchanged.
    std::printf("%s\n", LoginAttempts::isLocked(QString::fromUtf8(QByteArray::fromHex(hexName))) ? "locked" : "free");
    return 0;
}

QByteArray askRestartedCopy(const QString &folder, const QString &name, const QDateTime &at)
{
    QProcess child;
    // Errors are forwarded to the parent's stderr, which keeps stdout for the one-word answer.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        { QString::fromLatin1(LockChildSwitch), folder, QString::fromLatin1(name.toUtf8().toHex()),
            at.toString(Qt::ISODateWithMs) });
    if (!child.waitForFinished(60000))
        return "<none>";
    return child.readAllStandardOutput().trimmed();
}

QByteArray withSetting(const QByteArray &from, const QByteArray &to)
{
    // Copies KnownHash with one parameter text replaced. For example, ("t=2", "t=3") keeps the
    // salt and digest but names three iterations, giving a hash the store must refuse.
    return QByteArray(KnownHash).replace(from, to);
}

} // namespace

class TestOperators : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;

private Q_SLOTS:
    // QTest calls init before every test function and every data row, so each row starts with its
    // own TempProgramFolder.
    void init() { m_folder = std::make_unique<TempProgramFolder>(); }

    void cleanup()
    {
        // Drops the folder and everything written in it, then undoes any Clock::setFixed so a
        // later test does not run at a frozen time.
        m_folder.reset();
        Clock::reset();
    }

    void add_data()
    {
        // The rows also pin down the order of refusals: blank name, then forbidden name, name
        // taken, short password, differing confirmation, and finally the first-operator rule.
        QTest::addColumn<QByteArray>("before"); // a null text: no file
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<OperatorRole>("role");
        QTest::addColumn<OperatorRefusal>("expected");

        const auto admin = OperatorRole::Amministratore;
        const auto plain = OperatorRole::Operatore;
        // Blank wins even though the password is short and the confirmation differs.
        QTest::newRow("blank name before all else")
            << OneAdministrator << u" \t "_s << u"abc"_s << u"x"_s << plain << OperatorRefusal::BlankName;
        QTest::newRow("a control character in the name")
            << OneAdministrator << u"Anna\x7f"_s << u"Cancello-Sud-9"_s << u"Cancello-Sud-9"_s << plain
            << OperatorRefusal::ForbiddenName;
        QTest::newRow("a zero-width space in the name")
            << OneAdministrator << u"An\u200Bna"_s << u"Cancello-Sud-9"_s << u"Cancello-Sud-9"_s << plain
            << OperatorRefusal::ForbiddenName;
        // The name matches the stored administrator once trimmed and case-folded. It is refused as
        // taken before the short password and the differing confirmation are considered.
        QTest::newRow("name taken, other case and blanks")
            << OneAdministrator << u"  mario ROSSI "_s << u"abc"_s << u"x"_s << admin << OperatorRefusal::NameTaken;
        // The password is 11 characters as typed but 7 once trimmed, which is below the 8
        // required.
        QTest::newRow("7 characters once blanks are left out")
            << OneAdministrator << u"Anna Bianchi"_s << u"  abc4567  "_s << u"  abc4567  "_s << plain
            << OperatorRefusal::ShortPassword;
        QTest::newRow("confirmation with a blank more")
            << OneAdministrator << u"Anna Bianchi"_s << u"Cancello-Sud-9"_s << u"Cancello-Sud-9 "_s << plain
            << OperatorRefusal::ConfirmationDiffers;
        // With no store, a differing confirmation is still reported before FirstNotAdministrator.
        QTest::newRow("confirmation checked before the first role")
            << QByteArray() << u"Anna Bianchi"_s << u"Cancello-Sud-9"_s << u"cancello-sud-9"_s << plain
            << OperatorRefusal::ConfirmationDiffers;
        QTest::newRow("first operator not an administrator")
            << QByteArray() << u"Anna Bianchi"_s << u"Cancello-Sud-9"_s << u"Cancello-Sud-9"_s << plain
            << OperatorRefusal::FirstNotAdministrator;
        // The name is stored trimmed; add() checks this through namesOf.
        QTest::newRow("first operator, an administrator")
            << QByteArray() << u"  Anna Bianchi  "_s << u"Cancello-Sud-9"_s << u"Cancello-Sud-9"_s << admin
            << OperatorRefusal::None;
        // " otto car " trims to 8 characters, so it is accepted, and it is stored with its blanks.
        QTest::newRow("8 characters between blanks, kept as typed")
            << OneAdministrator << u"Luca Verdi"_s << u" otto car "_s << u" otto car "_s << plain
            << OperatorRefusal::None;
    }

    void add()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(OperatorRole, role);
        QFETCH(OperatorRefusal, expected);
        // A null "before" means no file is written at all.
        if (!before.isNull())
            writeStore(before);
        // With no file, read() returns an empty list (readingSkipsWhatCannotBeUsed checks this),
        // so the expected names start from nothing.
        const QList<Operator> operatorsBefore = OperatorStore::read();

        QCOMPARE(OperatorStore::add(name, password, confirmation, role), expected);

        // No lock file may remain, whether the add succeeded or was refused.
        QVERIFY(!QFileInfo::exists(OperatorStore::path() + u".lock"_s));
        const QList<Operator> after = OperatorStore::read();
        if (expected != OperatorRefusal::None) {
            // A refusal must create no file where there was none, and must leave an existing file
            // byte for byte as it was.
            QCOMPARE(storeBytes(), before.isNull() ? std::nullopt : std::optional(before));
            return;
        }
        // The new operator is appended last, under its trimmed name.
        QCOMPARE(namesOf(after), namesOf(operatorsBefore) << name.trimmed());
        const Operator added = after.last();
        QCOMPARE(added.role, role);
        QVERIFY(added.active);
        // The prefix shows that a fresh Argon2id hash was made rather than the text being stored.
        QVERIFY(added.hash.startsWith("$argon2id$"));
        const std::optional<Operator> loggedIn = OperatorStore::verify(name, password);
        QVERIFY(loggedIn);
        QCOMPARE(loggedIn->name, name.trimmed());
        // The password is kept exactly as typed, so its trimmed form must not log in.
        if (password != password.trimmed())
            QVERIFY(!OperatorStore::verify(name, password.trimmed()));
    }

    // A short password is refused only once the name is found, so each row tells whether it was.
    void namesCompareTrimmedIgnoringCase_data()
    {
        // The stored name has accented capitals, so case folding must cover letters beyond ASCII.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("as stored") << u"Élodie Dupont"_s << true;
        QTest::newRow("blanks around") << u"  Élodie Dupont  "_s << true;
        QTest::newRow("other case, accented letter too") << u"éLODIE dUPONT"_s << true;
        QTest::newRow("first word only") << u"Élodie"_s << false;
        QTest::newRow("blank inside doubled") << u"Élodie  Dupont"_s << false;
        // An empty text is not found, and add() refuses it as BlankName rather than adding it.
        QTest::newRow("empty") << QString() << false;
    }

    void namesCompareTrimmedIgnoringCase()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        writeStore(OneAdministrator + section(2, "Élodie Dupont", "Operatore", true));
        // "abc" is too short: ShortPassword means the name was found, UnknownOperator means it was
        // not.
        QCOMPARE(OperatorStore::setPassword(typed, u"abc"_s, u"abc"_s),
            found ? OperatorRefusal::ShortPassword : OperatorRefusal::UnknownOperator);
        // A name that is not found is a new name to add(). For example, the first word alone is
        // accepted with None.
        QCOMPARE(OperatorStore::add(typed, KnownPassword, KnownPassword, OperatorRole::Operatore),
            found ? OperatorRefusal::NameTaken
                  : (typed.isEmpty() ? OperatorRefusal::BlankName : OperatorRefusal::None));
    }

    void verify_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("admitted");
        // The name is trimmed and case-folded; the password must match exactly.
        QTest::newRow("right password, name in any case") << u" mario ROSSI "_s << KnownPassword << true;
        QTest::newRow("wrong password") << u"Mario Rossi"_s << u"Cancello-Nord-8"_s << false;
        QTest::newRow("password with a blank more") << u"Mario Rossi"_s << (KnownPassword + u' ') << false;
        QTest::newRow("unknown name") << u"Luca Verdi"_s << KnownPassword << false;
        // The hash would match, but an inactive operator is not admitted.
        QTest::newRow("inactive operator") << u"Anna Bianchi"_s << KnownPassword << false;
    }

    void verify()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, admitted);
        writeStore(OneAdministrator + section(2, "Anna Bianchi", "Operatore", false));
        const std::optional<Operator> op = OperatorStore::verify(name, password);
        QCOMPARE(op.has_value(), admitted);
        if (op) {
            // The returned operator carries the stored spelling and role, not what was typed.
            QCOMPARE(op->name, u"Mario Rossi"_s);
            QCOMPARE(op->role, OperatorRole::Amministratore);
        }
    }

    void lastActiveAdministratorStays()
    {
        // The store holds an active administrator, an inactive administrator and an active plain
        // operator, so exactly one active administrator exists at the start.
        writeStore(OneAdministrator + section(2, "Anna Bianchi", "Amministratore", false)
            + section(3, "Luca Verdi", "Operatore", true));
        const QByteArray before = *storeBytes();
        // changeRole switches an operator between the two roles. Turning the only active
        // administrator into an operator is refused, even when the name is typed in lower case.
        QCOMPARE(OperatorStore::changeRole(u"mario rossi"_s), OperatorRefusal::NoActiveAdministrator);
        bool nowActive = true;
        // Deactivating that administrator is refused as well. The value of nowActive after a
        // refusal is not checked.
        QCOMPARE(OperatorStore::toggleActive(u"Mario Rossi"_s, &nowActive), OperatorRefusal::NoActiveAdministrator);
        QCOMPARE(OperatorStore::changeRole(u"Nessuno"_s), OperatorRefusal::UnknownOperator);
        QCOMPARE(OperatorStore::toggleActive(u"Nessuno"_s), OperatorRefusal::UnknownOperator);
        // None of the four refusals touched the file.
        QCOMPARE(storeBytes(), std::optional(before));

        // An inactive administrator is no help until reactivated.
        QCOMPARE(OperatorStore::changeRole(u"Anna Bianchi"_s), OperatorRefusal::None);
        // Still refused: there is no other active administrator.
        QCOMPARE(OperatorStore::toggleActive(u"Mario Rossi"_s), OperatorRefusal::NoActiveAdministrator);
        // The second operator is switched back to administrator, though still inactive.
        QCOMPARE(OperatorStore::changeRole(u"Anna Bianchi"_s), OperatorRefusal::None);
        // Toggling reports the new state through nowActive. After this step there are two active
        // administrators.
        QCOMPARE(OperatorStore::toggleActive(u"anna bianchi"_s, &nowActive), OperatorRefusal::None);
        QVERIFY(nowActive);
        // Now the first administrator can be deactivated, and nowActive reports false.
        QCOMPARE(OperatorStore::toggleActive(u"Mario Rossi"_s, &nowActive), OperatorRefusal::None);
        QVERIFY(!nowActive);
        // The second operator is now the only active administrator, so the role change is refused.
        QCOMPARE(OperatorStore::changeRole(u"Anna Bianchi"_s), OperatorRefusal::NoActiveAdministrator);
        // The plain operator becomes an active administrator, which frees the second operator to
        // become a plain operator.
        QCOMPARE(OperatorStore::changeRole(u"Luca Verdi"_s), OperatorRefusal::None);
        QCOMPARE(OperatorStore::changeRole(u"Anna Bianchi"_s), OperatorRefusal::None);

        const QList<Operator> after = OperatorStore::read();
        QCOMPARE(namesOf(after), QStringList({ u"Mario Rossi"_s, u"Anna Bianchi"_s, u"Luca Verdi"_s }));
        QCOMPARE(after.at(0).role, OperatorRole::Amministratore);
        QVERIFY(!after.at(0).active);
        QCOMPARE(after.at(1).role, OperatorRole::Operatore);
        QVERIFY(after.at(1).active);
        QCOMPARE(after.at(2).role, OperatorRole::Amministratore);
        QVERIFY(after.at(2).active);
        // Changes of role and activity rewrite a section without touching its hash.
        for (const Operator &op : after)
            QCOMPARE(op.hash, KnownHash);
    }

    void storeHoldsOnlyHashes()
    {
        const QStringList passwords = { u"Primo-Segreto-1"_s, u"Secondo-Segreto-2"_s, u"Terzo-Segreto-3"_s };
        QCOMPARE(OperatorStore::add(u"Mario Rossi"_s, passwords[0], passwords[0], OperatorRole::Amministratore),
            OperatorRefusal::None);
        QCOMPARE(OperatorStore::add(u"Anna Bianchi"_s, passwords[1], passwords[1], OperatorRole::Operatore),
            OperatorRefusal::None);
        // The name is looked up trimmed and case-folded, and only the hash of this operator is
        // replaced.
        QCOMPARE(OperatorStore::setPassword(u" anna BIANCHI"_s, passwords[2], passwords[2]), OperatorRefusal::None);

        const QByteArray bytes = *storeBytes();
        for (const QString &password : passwords) {
            const QByteArray typed = password.toUtf8();
            // The password must appear in none of four forms: as typed, in hex, in base64, and in
            // base64 without padding.
            for (const QByteArray &form : { typed, typed.toHex(), typed.toBase64(), typed.toBase64().replace('=', "") })
                QVERIFY2(!bytes.contains(form), form.constData());
        }
        // The program's layout: sections are separated by one blank line and the last ends with a
        // single newline, unlike section(), which always adds a blank line.
        QCOMPARE(bytes,
            "[Operatore1]\nNome=Mario Rossi\nRuolo=Amministratore\nAttivo=1\nPassword=" + OperatorStore::read()[0].hash
                + "\n\n[Operatore2]\nNome=Anna Bianchi\nRuolo=Operatore\nAttivo=1\nPassword="
                + OperatorStore::read()[1].hash + '\n');
        for (const Operator &op : OperatorStore::read())
            QVERIFY2(op.hash.startsWith("$argon2id$"), op.hash.constData());
        // The old password stops working once setPassword has replaced the hash.
        QVERIFY(!OperatorStore::verify(u"Anna Bianchi"_s, passwords[1]));
        QVERIFY(OperatorStore::verify(u"Anna Bianchi"_s, passwords[2]));
    }

    void setPasswordRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<OperatorRefusal>("expected");
        // An unknown name is refused first, even with a short password and a differing
        // confirmation.
        QTest::newRow("unknown before all else")
            << u"Luca Verdi"_s << u"abc"_s << u"x"_s << OperatorRefusal::UnknownOperator;
        // "\tabc4567 " trims to 7 characters.
        QTest::newRow("short once blanks are left out")
            << u"Mario Rossi"_s << u"\tabc4567 "_s << u"\tabc4567 "_s << OperatorRefusal::ShortPassword;
        QTest::newRow("confirmation differs")
            << u"Mario Rossi"_s << u"Cancello-Sud-9"_s << u"Cancello-Sud-0"_s << OperatorRefusal::ConfirmationDiffers;
    }

    void setPasswordRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(OperatorRefusal, expected);
        writeStore(OneAdministrator);
        QCOMPARE(OperatorStore::setPassword(name, password, confirmation), expected);
        // The file is unchanged after every refusal.
        QCOMPARE(storeBytes(), std::optional(OneAdministrator));
    }

    void readingSkipsWhatCannotBeUsed()
    {
        // With no file, the store is neither configured nor populated.
        QVERIFY(!OperatorStore::configured());
        QVERIFY(OperatorStore::read().isEmpty());

        const QByteArray hash = KnownHash;
        // Written by hand: a byte-order mark, a comment, CRLF line ends, and keys in mixed case
        // and with blanks. Only the first operator section and the role-"Capo" section are usable.
        // The others are outside an operator section, have no name, a cut hash, a plain password,
        // an Argon2i hash with no role, or a name already taken in other case. When Nome is
        // repeated, the first value is kept.
        writeStore("\xEF\xBB\xBF; scritto a mano\r\n"
                   "[Impostazioni]\r\nNome=Fuori sezione\r\nPassword="
            + hash
            + "\r\n"
              "[Operatore1]\r\n  nome = Mario Rossi \r\nRUOLO=amministratore\r\nColore=blu\r\nPassword="
            + hash
            + "\r\n"
              "[Operatore2]\r\nRuolo=Amministratore\r\nPassword="
            + hash
            + "\r\n"
              "[Operatore3]\r\nNome=Senza digest\r\nRuolo=Amministratore\r\nPassword="
            + hash.left(hash.lastIndexOf('$'))
            + "\r\n"
              "[Operatore7]\r\nNome=In chiaro\r\nRuolo=Amministratore\r\nPassword=Cancello-Nord-7\r\n"
              "[Operatore4]\r\nNome=Altro schema\r\nPassword="
            + QByteArray(hash).replace("$argon2id$", "$argon2i$")
            + "\r\n"
              "[Operatore5]\r\nNome=MARIO ROSSI\r\nRuolo=Operatore\r\nPassword="
            + hash
            + "\r\n"
              "[Operatore6]\r\nNome=Anna Bianchi\r\nRuolo=Capo\r\nAttivo=0\r\nPassword="
            + hash + "\r\nNome=Seconda chiave\r\n");

        // Any file makes the store configured, even when most sections are skipped.
        QVERIFY(OperatorStore::configured());
        const QList<Operator> operators = OperatorStore::read();
        QCOMPARE(namesOf(operators), QStringList({ u"Mario Rossi"_s, u"Anna Bianchi"_s }));
        // The lower-case role and the missing Attivo still give an active administrator.
        QCOMPARE(operators.at(0).role, OperatorRole::Amministratore);
        QVERIFY(operators.at(0).active);
        // The unknown role "Capo" is read as a plain operator, and Attivo=0 as inactive.
        QCOMPARE(operators.at(1).role, OperatorRole::Operatore);
        QVERIFY(!operators.at(1).active);
        QVERIFY(OperatorStore::verify(u"Mario Rossi"_s, KnownPassword));
        // The name from outside any operator section never logs in, though its hash is valid.
        QVERIFY(!OperatorStore::verify(u"Fuori sezione"_s, KnownPassword));
    }

    void unreadableStoreIsAnError()
    {
        // A directory in the file's place counts as configured, yet every read or change must
        // throw StorageError instead of acting as if the store were empty.
        QVERIFY(QDir().mkdir(OperatorStore::path()));
        QVERIFY(OperatorStore::configured());
        QVERIFY_THROWS_EXCEPTION(StorageError, OperatorStore::read());
        QVERIFY_THROWS_EXCEPTION(StorageError, OperatorStore::verify(u"Mario Rossi"_s, KnownPassword));
        QVERIFY_THROWS_EXCEPTION(StorageError,
            OperatorStore::add(u"Mario Rossi"_s, KnownPassword, KnownPassword, OperatorRole::Amministratore));
        QVERIFY_THROWS_EXCEPTION(StorageError, OperatorStore::changeRole(u"Mario Rossi"_s));
    }

    void twoDesksAddingAtOnceLoseNothing()
    {
        const QStringList desks = { u"Ingresso"_s, u"Magazzino"_s };
        QList<QProcess *> children;
        for (const QString &desk : desks) {
            // Parented to the test object, so the processes are freed with it.
            auto *child = new QProcess(this);
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child->start(
                QCoreApplication::applicationFilePath(), { QString::fromLatin1(ChildSwitch), m_folder->path(), desk });
            children << child;
        }
        const auto nextLine = [](QProcess *child) {
            while (!child->canReadLine()) {
                if (!child->waitForReadyRead(60000))
                    return QByteArray("<none>");
            }
            return child->readLine().trimmed();
        };
        QList<QStringList> answers(children.size());
        // Each go has three steps: both desks report ready, both get "go", then both answers are
        // read. The two adds therefore run together four times.
        for (int i = 0; i <= OwnOperatorsPerDesk; ++i) {
            for (QProcess *child : std::as_const(children))
                QCOMPARE(nextLine(child), "ready");
            // QProcess writes only while waiting on that process: each go is pushed through at once.
            for (QProcess *child : std::as_const(children)) {
                child->write("go\n");
                QVERIFY(child->waitForBytesWritten(10000));
            }
            for (qsizetype c = 0; c < children.size(); ++c)
                answers[c] << QString::fromLatin1(nextLine(children[c]));
        }
        for (QProcess *child : std::as_const(children)) {
            QVERIFY(child->waitForFinished(60000));
            QCOMPARE(child->exitStatus(), QProcess::NormalExit);
            QCOMPARE(child->exitCode(), 0);
        }

        // The shared name went to one desk only; every other add was taken.
        const QString none = QString::number(int(OperatorRefusal::None));
        const QString taken = QString::number(int(OperatorRefusal::NameTaken));
        // The first answer of each desk is for the shared name. Which desk wins is not fixed, so
        // the two answers are sorted before comparing.
        QStringList shared = { answers[0].takeFirst(), answers[1].takeFirst() };
        shared.sort();
        QCOMPARE(shared, QStringList({ none, taken }));
        for (const QStringList &own : std::as_const(answers))
            QCOMPARE(own, QStringList(OwnOperatorsPerDesk, none));

        QStringList names = namesOf(OperatorStore::read());
        QCOMPARE(names.count(u"Condiviso"_s), 1);
        for (const QString &desk : desks) {
            for (int i = 1; i <= OwnOperatorsPerDesk; ++i)
                QVERIFY2(names.contains(desk + u' ' + QString::number(i)), qPrintable(names.join(u", "_s)));
        }
        // 1 + 2 × 3 = 7 names: nothing lost and nothing doubled.
        QCOMPARE(names.size(), 1 + int(desks.size()) * OwnOperatorsPerDesk);
        QVERIFY(!QFileInfo::exists(OperatorStore::path() + u".lock"_s));
    }

    // Every change is a whole rewrite of the file: two desks changing their own operators must
    // each find their last change in place when they change again.
    void twoDesksChangingAtOnceLoseNothing()
    {
        // Two plain operators, one for each thread, alongside the administrator who keeps the
        // store valid.
        writeStore(OneAdministrator + section(2, "Anna Bianchi", "Operatore", true)
            + section(3, "Luca Verdi", "Operatore", true));
        constexpr int Changes = 500;
        std::atomic<int> lost = 0;
        // Each thread toggles its own operator 500 times while tracking the state it should now
        // have. nowActive is preset to the old state, so a call that does not report a flip counts
        // as lost.
        const auto desk = [&](const QString &name) {
            bool expected = true;
            for (int i = 0; i < Changes; ++i) {
                bool nowActive = expected;
                // A refusal or an unchanged state means one desk's rewrite overwrote the other's
                // last change.
                if (OperatorStore::toggleActive(name, &nowActive) != OperatorRefusal::None || nowActive == expected)
                    ++lost;
                expected = !expected;
            }
        };
        std::thread first(desk, u"Anna Bianchi"_s);
        std::thread second(desk, u"Luca Verdi"_s);
        first.join();
        second.join();
        // lost is atomic because both threads increment it.
        QCOMPARE(lost.load(), 0);
        const QList<Operator> after = OperatorStore::read();
        QCOMPARE(namesOf(after), QStringList({ u"Mario Rossi"_s, u"Anna Bianchi"_s, u"Luca Verdi"_s }));
        // 500 is even, so both operators end active, as they began.
        QVERIFY(after.at(1).active);
        QVERIFY(after.at(2).active);
    }

    // Every spelling that finds the same operator counts against one name (control characters
    // read as blanks, blanks around, case), and a name holding a control character or an invisible
    // one is refused before any password is checked.
    void spellingsShareOneCount_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<bool>("sharesTheCount");
        QTest::addColumn<LoginOutcome>("withRightPassword");
        // Control characters are read as blanks when counting, so the spelling shares the
        // administrator's count, yet the login is refused as ForbiddenName.
        QTest::newRow("DEL after the name") << u"Mario Rossi\x7f"_s << true << LoginOutcome::ForbiddenName;
        QTest::newRow("control character before it") << u"\x01Mario Rossi"_s << true << LoginOutcome::ForbiddenName;
        QTest::newRow("C1 control after it") << u"Mario Rossi\u0085"_s << true << LoginOutcome::ForbiddenName;
        QTest::newRow("tab after it") << u"Mario Rossi\t"_s << true << LoginOutcome::ForbiddenName;
        // A zero-width space is no blank: the spelling counts against another name, and it is
        // still forbidden at login.
        QTest::newRow("zero-width space inside") << u"Mario\u200B Rossi"_s << false << LoginOutcome::ForbiddenName;
        QTest::newRow("other case, blanks around") << u"  mario ROSSI "_s << true << LoginOutcome::Locked;
        QTest::newRow("no-break space after it") << u"Mario Rossi\u00A0"_s << true << LoginOutcome::Locked;
    }

    void spellingsShareOneCount()
    {
        QFETCH(QString, spelling);
        QFETCH(bool, sharesTheCount);
        QFETCH(LoginOutcome, withRightPassword);
        writeStore(OneAdministrator);
        Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        // Four refusals under the exact name; the fifth failure below arrives under the spelling
        // of the row.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(LoginCheck::operatorLogin(u"Mario Rossi"_s, u"sbagliata"_s).outcome, LoginOutcome::Refused);
        LoginAttempts::failed(spelling);
        // Five failures lock only if the spelling counts against the same name.
        QCOMPARE(LoginAttempts::isLocked(u"Mario Rossi"_s), sharesTheCount);

        // A forbidden spelling is refused as ForbiddenName before the lock or the password is
        // considered; the others meet the lock.
        const LoginResult result = LoginCheck::operatorLogin(spelling, KnownPassword);
        QCOMPARE(result.outcome, withRightPassword);
        QVERIFY(!result.admitted);
        // The exact name is admitted only when the fifth failure went to another count.
        QCOMPARE(LoginCheck::operatorLogin(u"Mario Rossi"_s, KnownPassword).outcome,
            sharesTheCount ? LoginOutcome::Locked : LoginOutcome::Admitted);
    }

    // The register learns a name only when it is an operator's: what was typed may be a password.
    void refusalDetails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("details");
        // Details show the stored spelling once the typed name finds an operator, here a wrong
        // password under other case.
        QTest::newRow("operator, wrong password") << u" mario ROSSI"_s << u"sbagliata"_s << u"Mario Rossi"_s;
        QTest::newRow("inactive operator") << u"anna bianchi"_s << KnownPassword << u"Anna Bianchi"_s;
        // What was typed as a name is not recorded: it gives "nome sconosciuto" even though it is
        // a password.
        QTest::newRow("a password in the name box") << KnownPassword << KnownPassword << u"nome sconosciuto"_s;
        // A forbidden name is reported as unknown, even though it folds to a stored operator.
        QTest::newRow("a control character") << u"Mario Rossi\x7f"_s << KnownPassword << u"nome sconosciuto"_s;
    }

    void refusalDetails()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, details);
        writeStore(OneAdministrator + section(2, "Anna Bianchi", "Operatore", false));
        const LoginResult result = LoginCheck::operatorLogin(name, password);
        QVERIFY(result.outcome != LoginOutcome::Admitted);
        QCOMPARE(result.details, details);
    }

    // The count is the office's: a copy of the program started afterwards finds the name locked,
    // and the file keeps no name as typed.
    void countSurvivesARestart()
    {
        const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
        Clock::setFixed(start);
        // Five failures at one moment lock the name.
        for (int i = 0; i < 5; ++i)
            LoginAttempts::failed(u"Mario Rossi"_s);
        // 59 s later, a fresh copy finds the name locked under a lower-case spelling with DEL. At
        // 60 s the lock has ended, so it lasts one minute.
        QCOMPARE(askRestartedCopy(m_folder->path(), u"mario rossi\x7f"_s, start.addSecs(59)), "locked");
        QCOMPARE(askRestartedCopy(m_folder->path(), u"Anna Bianchi"_s, start.addSecs(59)), "free");
        QCOMPARE(askRestartedCopy(m_folder->path(), u"Mario Rossi"_s, start.addSecs(60)), "free");
        const QByteArray file = FileBytes(LoginAttempts::path());
        QVERIFY(!file.isEmpty());
        // The file holds the name in no case, only in a form that is not the typed text.
        QVERIFY(!file.toLower().contains("mario"));
    }

    // Made-up names do not grow the file past 1,000 names nor push a lock out; a file larger than
    // the program writes is read in part and written back within bounds.
    void floodOfNamesIsBounded()
    {
        const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
        Clock::setFixed(start);
        for (int i = 0; i < 5; ++i)
            LoginAttempts::failed(u"Mario Rossi"_s);
        // Appends 5000 lines to the real file, each with the SHA-256 hex of a made-up name. Their
        // times run from 1 to 5000 seconds before the start.
        QByteArray flood = FileBytes(LoginAttempts::path());
        for (int i = 0; i < 5000; ++i)
            flood += QCryptographicHash::hash("nome " + QByteArray::number(i), QCryptographicHash::Sha256).toHex()
                + " 1 " + QByteArray::number(start.addSecs(-1 - i).toMSecsSinceEpoch()) + " 0\n";
        // WriteFileBytes puts the whole flood on disk at once, bypassing the program's own bound.
        WriteFileBytes(LoginAttempts::path(), flood);
        Clock::setFixed(start.addSecs(30));
        LoginAttempts::failed(u"Ancora uno"_s);
        // One more failure writes the file back at exactly 1000 lines, still keeping the real
        // lock.
        QCOMPARE(FileBytes(LoginAttempts::path()).count('\n'), 1000);
        QVERIFY(LoginAttempts::isLocked(u"Mario Rossi"_s));
        for (int i = 0; i < 4; ++i)
            LoginAttempts::failed(u"Ancora uno"_s);
        // A name first seen after the flood can still reach a lock in five failures.
        QVERIFY(LoginAttempts::isLocked(u"Ancora uno"_s));

        // 4 MiB of 0xff bytes has no newline and no usable line, so no lock survives, and the next
        // failure writes a file of one line.
        WriteFileBytes(LoginAttempts::path(), QByteArray(4 << 20, '\xff'));
        QVERIFY(!LoginAttempts::isLocked(u"Mario Rossi"_s));
        LoginAttempts::failed(u"Mario Rossi"_s);
        QCOMPARE(FileBytes(LoginAttempts::path()).count('\n'), 1);
    }

    void sharedPasswordLocksToo()
    {
        // Sets the shared password, whose login runs through the same attempt counting.
        PasswordStore::writePassword(PasswordText(u"portavel"_s));
        const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
        Clock::setFixed(start);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(LoginCheck::sharedLogin(u"sbagliata"_s).outcome, LoginOutcome::Refused);
        Clock::setFixed(start.addSecs(59));
        // At 59 s even the right password, typed with other case and blanks, is refused as Locked.
        QCOMPARE(LoginCheck::sharedLogin(u" PortaVel "_s).outcome, LoginOutcome::Locked);
        // The shared login has its own count: no operator name is locked by it.
        QVERIFY(!LoginAttempts::isLocked(u"Mario Rossi"_s));
        Clock::setFixed(start.addSecs(60));
        // At 60 s the same text is admitted, which shows the shared password compares trimmed and
        // case-insensitively.
        QCOMPARE(LoginCheck::sharedLogin(u" PortaVel "_s).outcome, LoginOutcome::Admitted);
    }

    // Once marked, the store opens nothing when it is gone, emptied or not as the program wrote it;
    // the two files of one moment, put back together, open it again.
    void storeStates_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<StoreState>("state");
        QTest::newRow("as the program wrote it") << u"none"_s << StoreState::Usable;
        QTest::newRow("deleted") << u"delete"_s << StoreState::Missing;
        QTest::newRow("emptied") << u"empty"_s << StoreState::Missing;
        // A file with only a comment has no usable operator and reads as missing.
        QTest::newRow("no usable operator left") << u"comment"_s << StoreState::Missing;
        QTest::newRow("a folder in its place") << u"folder"_s << StoreState::Missing;
        // The store is marked; Missing and Altered are reported apart.
        QTest::newRow("a role raised by hand") << u"role"_s << StoreState::Altered;
        QTest::newRow("a blank line added") << u"blank"_s << StoreState::Altered;
        // Restoring the store of an earlier moment alone is Altered. Restored together with the
        // password store of that moment, it is Usable again.
        QTest::newRow("an earlier store alone") << u"earlier"_s << StoreState::Altered;
        QTest::newRow("an earlier store with its password store") << u"earlierBoth"_s << StoreState::Usable;
    }

    void storeStates()
    {
        QFETCH(QString, damage);
        QFETCH(StoreState, state);
        writeStore(OneAdministrator + section(2, "Anna Bianchi", "Operatore", true));
        // Marks the store as it stands; later outside changes are judged against this mark.
        OperatorStore::markAfterLogin();
        // Both files are kept as they were at this moment for the two "earlier" rows.
        const QByteArray earlier = *storeBytes();
        const QByteArray earlierPasswords = FileBytes(PasswordStore::path());
        // Two role changes move the store past "earlier" while keeping the second operator a plain
        // operator in "written". look() between them shows the program's own changes keep the
        // store Usable.
        QCOMPARE(OperatorStore::changeRole(u"Anna Bianchi"_s), OperatorRefusal::None);
        QCOMPARE(OperatorStore::look().state, StoreState::Usable);
        QCOMPARE(OperatorStore::changeRole(u"Anna Bianchi"_s), OperatorRefusal::None);
        const QByteArray written = *storeBytes();
        if (damage == u"delete"_s)
            QVERIFY(QFile::remove(OperatorStore::path()));
        else if (damage == u"empty"_s)
            writeStore(QByteArray());
        else if (damage == u"comment"_s)
            writeStore("; nessuno\n");
        else if (damage == u"folder"_s)
            QVERIFY(QFile::remove(OperatorStore::path()) && QDir().mkdir(OperatorStore::path()));
        else if (damage == u"role"_s)
            writeStore(QByteArray(written).replace("Ruolo=Operatore", "Ruolo=Amministratore"));
        else if (damage == u"blank"_s)
            writeStore(written + '\n');
        else if (damage == u"earlier"_s)
            writeStore(earlier);
        else if (damage == u"earlierBoth"_s) {
            writeStore(earlier);
            WriteFileBytes(PasswordStore::path(), earlierPasswords);
        }
        // Kept after the damage, so the refused change below can be shown to leave it untouched.
        const std::optional<QByteArray> before = storeBytes();

        QVERIFY(OperatorStore::configured());
        QCOMPARE(OperatorStore::look().state, state);
        const LoginResult login = LoginCheck::operatorLogin(u"Mario Rossi"_s, KnownPassword);
        // Each state maps to the expected login outcome and change refusal.
        const QMap<StoreState, std::pair<LoginOutcome, OperatorRefusal>> expected {
            { StoreState::Usable, { LoginOutcome::Admitted, OperatorRefusal::None } },
            { StoreState::Missing, { LoginOutcome::StoreMissing, OperatorRefusal::StoreMissing } },
            { StoreState::Altered, { LoginOutcome::StoreAltered, OperatorRefusal::StoreAltered } }
        };
        QCOMPARE(login.outcome, expected[state].first);
        if (state == StoreState::Missing)
            QCOMPARE(login.details, u"archivio operatori mancante"_s);
        if (state == StoreState::Altered)
            QCOMPARE(login.details, u"archivio operatori alterato"_s);
        // Nor does the program take an outside change for its own by changing the store on top of it.
        if (damage != u"folder"_s) {
            QCOMPARE(OperatorStore::changeRole(u"Anna Bianchi"_s), expected[state].second);
            // For Missing and Altered, the refused change leaves the damaged file, or its absence,
            // as it was.
            if (state != StoreState::Usable)
                QCOMPARE(storeBytes(), before);
        }
    }

    // A store from before the mark is taken as it is, and marked at the next login; without store
    // and mark the office has no operators.
    void storeFromBeforeTheMark()
    {
        // No store and no mark: not configured and no operators.
        QVERIFY(!OperatorStore::configured());
        QCOMPARE(OperatorStore::look().state, StoreState::NoOperators);
        // Edited by hand before any mark: nothing can tell, as with an earlier version.
        writeStore(QByteArray(OneAdministrator).replace("Mario Rossi", "Mario Bianchi"));
        // Edited by hand before any mark, the store is read as usable.
        QCOMPARE(OperatorStore::look().state, StoreState::Usable);
        // This login marks the store, so the next hand edit is detected.
        QCOMPARE(LoginCheck::operatorLogin(u"Mario Bianchi"_s, KnownPassword).outcome, LoginOutcome::Admitted);
        writeStore(QByteArray(OneAdministrator).replace("Mario Rossi", "Mario Verdi"));
        QCOMPARE(OperatorStore::look().state, StoreState::Altered);
        QVERIFY(QFile::remove(OperatorStore::path()));
        // The mark remains after the file is gone, so the office is configured but the store is
        // Missing.
        QVERIFY(OperatorStore::configured());
        QCOMPARE(OperatorStore::look().state, StoreState::Missing);
        QCOMPARE(OperatorStore::add(u"Luca Verdi"_s, KnownPassword, KnownPassword, OperatorRole::Amministratore),
            OperatorRefusal::StoreMissing);
        // The refused add created no file.
        QVERIFY(!storeBytes());
    }

    // A disk failing at any step of a change leaves the store as it was or as changed, never one
    // that locks the office out, and the next change goes through.
    void failureAtEveryStepOfAChange()
    {
        // Skips the test where the fault injection cannot be installed.
        if (!WriteFaults::available())
            QSKIP("the C library cannot be interposed here");
        writeStore(OneAdministrator + section(2, "Anna Bianchi", "Operatore", true));
        OperatorStore::markAfterLogin();
        const QByteArray before = *storeBytes();
        const QByteArray passwordsBefore = FileBytes(PasswordStore::path());
        // Run before each struck run: both files go back to their state before the change.
        const auto prepare = [&] {
            writeStore(before);
            WriteFileBytes(PasswordStore::path(), passwordsBefore);
        };
        // A clean run gives the only other contents a failed change may leave.
        QCOMPARE(OperatorStore::changeRole(u"Anna Bianchi"_s), OperatorRefusal::None);
        const QByteArray after = *storeBytes();
        QVERIFY(after.contains("Nome=Anna Bianchi\nRuolo=Amministratore\n"));
        const int points = StrikeEveryStep(
            m_folder->path(), prepare,
            [] {
                try {
                    OperatorStore::changeRole(u"Anna Bianchi"_s);
                } catch (const StorageError &) { }
            },
            [&](const FaultRun &run) {
                const QByteArray stored = *storeBytes();
                // run.point and run.operation appear only in the failure messages, naming the step
                // struck.
                QVERIFY2(stored == before || stored == after, qPrintable(u"point %1"_s.arg(run.point)));
                QVERIFY2(OperatorStore::look().state == StoreState::Usable,
                    qPrintable(u"point %1 (%2)"_s.arg(run.point).arg(run.operation)));
                // Whatever the fault left, the next change goes through and the store stays
                // Usable.
                QCOMPARE(OperatorStore::changeRole(u"Anna Bianchi"_s), OperatorRefusal::None);
                QCOMPARE(OperatorStore::look().state, StoreState::Usable);
            });
        // At least seven steps of a change were struck.
        QVERIFY(points > 6);
    }

    // Only hashes with the program's own Argon2 settings can let an operator in: another setting
    // would make the check cheaper than the stand-in's, or cost gigabytes.
    void otherHashSettingsAreUnusable_data()
    {
        QTest::addColumn<QByteArray>("hash");
        // Each row changes one parameter or the variant of KnownHash; everything else stays the
        // same.
        QTest::newRow("cheap memory and time") << withSetting("m=65536,t=2", "m=8,t=1");
        QTest::newRow("4 GiB of memory") << withSetting("m=65536", "m=4194304");
        QTest::newRow("more iterations") << withSetting("t=2", "t=3");
        QTest::newRow("two lanes") << withSetting("p=1", "p=2");
        QTest::newRow("version 16") << withSetting("v=19", "v=16");
        QTest::newRow("Argon2i") << withSetting("$argon2id$", "$argon2i$");
    }

    void otherHashSettingsAreUnusable()
    {
        QFETCH(QByteArray, hash);
        // The second section uses the row's hash. Its missing Attivo would count as active if the
        // hash were accepted.
        writeStore(OneAdministrator + "[Operatore2]\nNome=Anna Bianchi\nRuolo=Amministratore\nPassword=" + hash + '\n');
        // Only the first administrator, whose hash is KnownHash, is read.
        QCOMPARE(namesOf(OperatorStore::read()), QStringList { u"Mario Rossi"_s });
    }

    // Sections the program cannot use stay as they were at every rewrite, byte for byte; new
    // sections take numbers no section has.
    void rewriteKeepsWhatItCannotUse()
    {
        // A byte-order mark and comment with CRLF, an unknown section, a cheap-hash section and a
        // lower-case twin of the administrator. The final section has no line end. Only the
        // administrator's section and the section numbered 3 are usable.
        const QByteArray preamble = "\xEF\xBB\xBF; scritto a mano\r\n";
        const QByteArray settings = "[Impostazioni]\r\nColore=blu\r\n\r\n";
        const QByteArray cheap = "[Operatore2]\r\nNome=Economico\r\nRuolo=Amministratore\r\nPassword="
            + withSetting("m=65536,t=2", "m=8,t=1") + "\r\n";
        const QByteArray twin = "[Operatore7]\nNome=mario rossi\nRuolo=Operatore\nPassword=" + KnownHash + "\n";
        const QByteArray last = "[Note]\nsenza fine riga";
        writeStore(preamble + "[Operatore1]\r\nNome=Mario Rossi\r\nRuolo=Amministratore\r\nColore=rosso\r\nPassword="
            + KnownHash + "\r\n" + settings + cheap + section(3, "Anna Bianchi", "Operatore", true) + twin + last);

        // Every usable section is rewritten in LF layout, with unknown keys dropped and Attivo=1
        // added. Each is followed by a blank line.
        QCOMPARE(OperatorStore::changeRole(u"Anna Bianchi"_s), OperatorRefusal::None);
        const QByteArray mario
            = "[Operatore1]\nNome=Mario Rossi\nRuolo=Amministratore\nAttivo=1\nPassword=" + KnownHash + "\n";
        const QByteArray anna
            = "[Operatore3]\nNome=Anna Bianchi\nRuolo=Amministratore\nAttivo=1\nPassword=" + KnownHash + "\n";
        // The unusable sections stay byte for byte, CRLF included, in their places.
        const QByteArray changed = preamble + mario + '\n' + settings + cheap + anna + '\n' + twin + last;
        QCOMPARE(*storeBytes(), changed);

        // The new section takes number 8, one past the highest number in the file (7), not the
        // count of sections.
        QCOMPARE(OperatorStore::add(u"Luca Verdi"_s, KnownPassword, KnownPassword, OperatorRole::Operatore),
            OperatorRefusal::None);
        // The appended text starts with a newline that ends the last section's unterminated line.
        QCOMPARE(*storeBytes(),
            changed + "\n[Operatore8]\nNome=Luca Verdi\nRuolo=Operatore\nAttivo=1\nPassword="
                + OperatorStore::read().last().hash + '\n');
        QCOMPARE(namesOf(OperatorStore::read()), QStringList({ u"Mario Rossi"_s, u"Anna Bianchi"_s, u"Luca Verdi"_s }));
    }

    // Work that grew with the square of the sections would take many minutes here, and stop this
    // test at its time limit; the store is read, and rewritten, in one pass.
    void bigStoreReadsInLinearTime()
    {
        // 200,000 sections at about 160 bytes each. Only the first is an administrator, so the
        // store is valid.
        constexpr int Sections = 200000;
        QByteArray data;
        data.reserve(Sections * 160);
        for (int i = 0; i < Sections; ++i)
            data += section(i + 1, "Operatore " + QByteArray::number(i), i == 0 ? "Amministratore" : "Operatore", true);
        writeStore(data);
        const QList<Operator> operators = OperatorStore::read();
        QCOMPARE(operators.size(), Sections);
        QCOMPARE(operators.last().name, u"Operatore 199999"_s);
        // The last operator is found under a lower-case spelling and deactivated.
        QCOMPARE(OperatorStore::toggleActive(u"operatore 199999"_s), OperatorRefusal::None);
        const QByteArray after = *storeBytes();
        QVERIFY(after.endsWith(
            "[Operatore200000]\nNome=Operatore 199999\nRuolo=Operatore\nAttivo=0\nPassword=" + KnownHash + '\n'));
        // No section was added or lost by the rewrite.
        QCOMPARE(after.count("[Operatore"), Sections);
    }

    void fiveFailuresLockANameForAMinute()
    {
        const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
        Clock::setFixed(start);
        // Four failures leave the name free.
        for (int i = 0; i < 4; ++i)
            LoginAttempts::failed(u"Mario Rossi"_s);
        QVERIFY(!LoginAttempts::isLocked(u"Mario Rossi"_s));

        const QDateTime fifth = start.addSecs(20);
        Clock::setFixed(fifth);
        // The fifth failure, in another spelling, locks the name for every spelling but leaves
        // other names free.
        LoginAttempts::failed(u" mario ROSSI"_s);
        QVERIFY(LoginAttempts::isLocked(u"Mario Rossi "_s));
        QVERIFY(!LoginAttempts::isLocked(u"Anna Bianchi"_s));

        // Attempts while locked do not move the end of the lock.
        Clock::setFixed(fifth.addSecs(30));
        LoginAttempts::failed(u"Mario Rossi"_s);
        Clock::setFixed(fifth.addSecs(59));
        QVERIFY(LoginAttempts::isLocked(u"Mario Rossi"_s));
        Clock::setFixed(fifth.addSecs(60));
        // The lock ends 60 s after the fifth failure, not after the later one.
        QVERIFY(!LoginAttempts::isLocked(u"Mario Rossi"_s));

        // The count starts again from nothing.
        for (int i = 0; i < 4; ++i)
            LoginAttempts::failed(u"Mario Rossi"_s);
        // After the lock ends, four new failures do not lock; a fifth does.
        QVERIFY(!LoginAttempts::isLocked(u"Mario Rossi"_s));
        LoginAttempts::failed(u"Mario Rossi"_s);
        QVERIFY(LoginAttempts::isLocked(u"Mario Rossi"_s));
    }

    void successClearsOnlyItsName()
    {
        Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        for (int i = 0; i < 4; ++i) {
            LoginAttempts::failed(u"Mario Rossi"_s);
            LoginAttempts::failed(u"Anna Bianchi"_s);
        }
        // A success in any spelling clears this name's count.
        LoginAttempts::succeeded(u"MARIO rossi "_s);
        for (int i = 0; i < 4; ++i)
            LoginAttempts::failed(u"Mario Rossi"_s);
        // Only four failures since the success, so the name is free.
        QVERIFY(!LoginAttempts::isLocked(u"Mario Rossi"_s));
        LoginAttempts::failed(u"Anna Bianchi"_s);
        // The other name kept its four failures, so its fifth locks it.
        QVERIFY(LoginAttempts::isLocked(u"Anna Bianchi"_s));
        LoginAttempts::failed(u"Mario Rossi"_s);
        // The fifth failure since the success locks the name.
        QVERIFY(LoginAttempts::isLocked(u"Mario Rossi"_s));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Children are told apart by exact argument count and switch before QTest sees the arguments.
    // Any other command line runs the tests.
    if (argc == 4 && qstrcmp(argv[1], ChildSwitch) == 0)
        return addAsChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 5 && qstrcmp(argv[1], LockChildSwitch) == 0)
        return lockAsChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]), QString::fromLatin1(argv[4]));
    TestOperators test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestOperators.moc"
