#include "AppFixture.h"
#include "MessageRecorder.h"
#include "TestHelpers.h"

#include "app/Avvio.h"
#include "app/Operatori.h"
#include "app/Password.h"
#include "base/PasswordStore.h"
#include "storage/ActivityLog.h"
#include "storage/ArchiveBackup.h"

#include <QFile>
#include <QTest>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QDate Today(2026, 12, 10);
const QDate Yesterday(2026, 12, 9);

// Events appended as the desks append them, yesterday.
void appendEvents(int count, const QString &details)
{
    for (int i = 0; i < count; ++i)
        ActivityLog::appendLine(ActivityLog::path(), QDateTime(Yesterday, QTime(9, 0).addSecs(i)), u"Ingresso"_s,
            u"-"_s, u"salvataggio_visita"_s, details + u' ' + QString::number(i + 1));
}

using Damage = std::function<void()>;

const QString CopyDisagrees = u"Attenzione: il registro delle attività non contiene più le righe presenti nella "
                              u"copia del 09/12/2026 (10 righe)."_s;

} // namespace

Q_DECLARE_METATYPE(Damage)

// The activity register checked against the day copies, from the operators' window and by itself at
// the day's first login: yesterday's copy holds 10 lines, which today's register must still begin with.
class TestRegisterCheck : public QObject
{
    Q_OBJECT

    std::optional<AppFixture> m_app;

    static void damages()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("fault");

        QTest::newRow("intact") << Damage([] {}) << QString();
        QTest::newRow("last 2 lines cut") << Damage([] {
            QList<QByteArray> lines = FileBytes(ActivityLog::path()).split('\n');
            lines.resize(lines.size() - 3);
            WriteFileBytes(ActivityLog::path(), lines.join('\n') + '\n');
        }) << CopyDisagrees;
        QTest::newRow("deleted") << Damage([] { QVERIFY(QFile::remove(ActivityLog::path())); }) << CopyDisagrees;
        QTest::newRow("rewritten as a new valid chain") << Damage([] {
            QVERIFY(QFile::remove(ActivityLog::path()));
            appendEvents(10, u"2026.vis riscritta"_s);
        }) << CopyDisagrees;
    }

    // Yesterday's register and its day copy, then the damage.
    static void prepare(const Damage &damage)
    {
        appendEvents(10, u"2026.vis"_s);
        QCOMPARE(BackUpArchives(Yesterday), BackupOutcome::Done);
        damage();
    }

    static void logIn()
    {
        Windows().password()->showScreen();
        TypeInto(Windows().password(), u"txtPassword"_s, u"portavel"_s);
        ClickControl(Windows().password(), u"cmdOK"_s);
        QVERIFY(Windows().avvio()->isVisible());
    }

    static QStringList checkEvents() { return RegisterEvents().filter(u"verifica_registro"_s); }

private Q_SLOTS:
    void init() { m_app.emplace(QDateTime(Today, QTime(8, 30))); }
    void cleanup() { m_app.reset(); }

    void verifyButton_data() { damages(); }
    void verifyButton()
    {
        QFETCH(Damage, damage);
        QFETCH(QString, fault);
        prepare(damage);

        TfrmOperatori dlg;
        ClickControl(&dlg, u"btnVerificaRegistro"_s);

        QCOMPARE(m_app->messages.count(), 1);
        if (fault.isEmpty()) {
            QCOMPARE(m_app->messages.lastKind(), MessageKind::Information);
            QCOMPARE(m_app->messages.lastText(), u"Il registro delle attività è integro: 10 righe."_s);
        } else {
            QCOMPARE(m_app->messages.lastKind(), MessageKind::Warning);
            QCOMPARE(m_app->messages.lastText(), fault);
        }
    }

    // After the day's copy at the day's first login the register is checked, its outcome written into
    // it, and only a fault is shown. Later logins of the day check nothing again.
    void dailyCheckAtLogin_data() { damages(); }
    void dailyCheckAtLogin()
    {
        QFETCH(Damage, damage);
        QFETCH(QString, fault);
        PasswordStore::writePassword(PasswordText(u"portavel"_s));
        prepare(damage);

        logIn();
        QTRY_COMPARE(checkEvents().size(), 1);
        const QStringList events = RegisterEvents();
        QCOMPARE(events.at(events.size() - 2), u"- copia_sicurezza 2026-12-10"_s);
        if (fault.isEmpty()) {
            // Yesterday's ten lines, today's login and copy.
            QCOMPARE(events.last(), u"- verifica_registro integro: 12 righe"_s);
            QCOMPARE(m_app->messages.count(), 0);
        } else {
            QCOMPARE(events.last(), u"- verifica_registro diverso dalla copia del 09/12/2026 (10 righe)"_s);
            QCOMPARE(m_app->messages.count(), 1);
            QCOMPARE(m_app->messages.lastKind(), MessageKind::Warning);
            QCOMPARE(m_app->messages.lastText(), fault);
        }

        const int shown = m_app->messages.count();
        logIn();
        QTest::qWait(200);
        QCOMPARE(checkEvents().size(), 1);
        QCOMPARE(m_app->messages.count(), shown);
    }
};

QTEST_MAIN(TestRegisterCheck)
#include "TestRegisterCheck.moc"
