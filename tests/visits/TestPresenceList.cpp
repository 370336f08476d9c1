/*
 * Tests the three presence lists of the visit register, which show cards not yet out, cards
 * entered today and cards exited today. The tests check which cards each list shows and in what
 * order, the Trova search, and handing a card to the editor by double-click or Enter. They also
 * cover what happens when the year file changes or breaks between listing and hand-over, and
 * printing to PDF. Each test starts from a fresh AppFixture whose clock reads 05/03/2024 10:00,
 * with a year file of five cards. A list is opened either directly with open(), as a shown
 * instance owned by the test, or through the editor's buttons with throughTheEditor, which drives
 * the modal dialog those buttons run.
 */
#include "AppFixture.h"
#include "MessageRecorder.h"
#include "TestHelpers.h"
#include "TestPrinting.h"
#include "VisitCards.h"

#include "app/AppWindows.h"
#include "base/TextFunctions.h"
#include "storage/VisitFile.h"
#include "visits/EntratiOggi.h"
#include "visits/NonUsciti.h"
#include "visits/Registro.h"
#include "visits/UscitiOggi.h"
#include "widgets/ListBox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// Lets PresenceKind be a QTest data column.
Q_DECLARE_METATYPE(PresenceKind)

namespace {

// The editor's boxes in the order VisitEditorState reports them, so a box is found by name; the
// state's last entry is the card's position.
const QStringList EditorBoxes = VisitBoxNames();

// Cognome, Nome, DataEnt, OraEnt, DataUsc, OraUsc, Note; the other fields follow from them.
TSchedaVisita visit(const QString &cognome, const QString &nome, const QString &dataEnt, const QString &oraEnt,
    const QString &dataUsc, const QString &oraUsc, const QString &note)
{
    using F = VisitField;
    // The tessera and entry operator are derived from the note, so each card can be told apart by
    // its note alone.
    return VisitCard({ { F::Cognome, cognome }, { F::Nome, nome }, { F::DataEnt, dataEnt }, { F::OraEnt, oraEnt },
        { F::DataUsc, dataUsc }, { F::OraUsc, oraUsc }, { F::Note, note }, { F::OperatoreEnt, u"Operatore "_s + note },
        { F::TelCel, u"333"_s }, { F::Motivo, u"Riunione"_s }, { F::Tessera, note } });
}

} // namespace

class TestPresenceList : public QObject
{
    Q_OBJECT

private:
    // init builds a fresh fixture for every test and cleanup destroys it, so no window or file
    // carries over.
    std::optional<AppFixture> m_app;
    QString m_yearFile;

    std::unique_ptr<PresenceList> open(PresenceKind kind)
    {
        std::unique_ptr<PresenceList> dlg;
        switch (kind) {
        case PresenceKind::NonUsciti:
            dlg = std::make_unique<TfrmNonUsciti>(Windows().registro());
            break;
        case PresenceKind::EntratiOggi:
            dlg = std::make_unique<TfrmEntratiOggi>(Windows().registro());
            break;
        case PresenceKind::UscitiOggi:
            dlg = std::make_unique<TfrmUscitiOggi>(Windows().registro());
            break;
        }
        // The year file is set before show; filling reads the list's lines as soon as open
        // returns.
        dlg->setYearFile(m_yearFile);
        dlg->show();
        return dlg;
    }

    // Opens the list of `kind` from the editor's button, as the operator does, and runs `action` on
    // it while it is shown; returns once the list has closed and the editor has taken its card.
    void throughTheEditor(PresenceKind kind, const std::function<void(PresenceList *)> &action)
    {
        // Indexed by int(kind), so the order must follow PresenceKind's values.
        const char16_t *buttons[] = { u"btnNonUsciti", u"btnEntratiOggi", u"btnUscitiOggi" };
        bool ran = false;
        // Registered before the click, because the button runs the dialog with exec(), and click
        // returns only after the dialog has closed.
        WhenModalShown([&](QDialog *dlg) {
            ran = true;
            action(qobject_cast<PresenceList *>(dlg));
        });
        Windows().registro()->findChild<QPushButton *>(QString::fromUtf16(buttons[int(kind)]))->click();
        // ran stays false when no modal dialog appeared.
        QVERIFY(ran);
    }
    static ListBox *list(QWidget *dlg) { return dlg->findChild<ListBox *>(u"lstRecords"_s); }

    static void doubleClickRow(ListBox *box, int row)
    {
        const QRect r = box->visualRect(box->model()->index(row, 0));
        // A single click selects the row first, then the double-click acts on it.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, r.center());
    }

private Q_SLOTS:
    void init()
    {
        m_app.emplace(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        m_yearFile = m_app->file(u"2024.vis"_s);
        Windows().registro()->setYearFile(m_yearFile);

        VisitFile file;
        file.open(m_yearFile);
        // The cards by position: 1 primo, entered today, not out; 2 secondo, entered 04/03, exited
        // today; 3 terzo, the same as 1; 4 quarto, no surname, entered 01/03, not out; 5 quinto,
        // entered and exited today.
        file.append(visit(u"Rossi"_s, u"Mario"_s, u"05/03/2024"_s, u"09:00"_s, {}, {}, u"primo"_s));
        file.append(
            visit(u"bianchi"_s, u"Anna"_s, u"04/03/2024"_s, u"08:30"_s, u"05/03/2024"_s, u"12:00"_s, u"secondo"_s));
        file.append(visit(u"Rossi"_s, u"Mario"_s, u"05/03/2024"_s, u"09:00"_s, {}, {}, u"terzo"_s));
        file.append(visit({}, u"Zeno"_s, u"01/03/2024"_s, u"07:45"_s, {}, {}, u"quarto"_s));
        file.append(
            visit(u"Verdi"_s, u"Luca"_s, u"05/03/2024"_s, u"11:10"_s, u"05/03/2024"_s, u"11:50"_s, u"quinto"_s));
        file.close();
    }
    void cleanup() { m_app.reset(); }

    void filling_data()
    {
        QTest::addColumn<PresenceKind>("kind");
        QTest::addColumn<QStringList>("notes"); // the cards listed, in displayed order, by their note

        // Not out holds the three cards without an exit, entered today the three entered on 05/03,
        // and exited today the two that exited on 05/03.
        QTest::newRow("not out") << PresenceKind::NonUsciti << QStringList { u"quarto"_s, u"primo"_s, u"terzo"_s };
        QTest::newRow("entered today") << PresenceKind::EntratiOggi
                                       << QStringList { u"primo"_s, u"terzo"_s, u"quinto"_s };
        QTest::newRow("exited today") << PresenceKind::UscitiOggi << QStringList { u"secondo"_s, u"quinto"_s };
    }
    void filling()
    {
        QFETCH(PresenceKind, kind);
        QFETCH(QStringList, notes);

        auto dlg = open(kind);
        QStringList expected;
        // The expected lines come from the file through PresenceLine, in the order the notes give,
        // so the list must use the same line format.
        for (const QString &note : notes) {
            VisitFile file;
            file.open(m_yearFile);
            for (int p = 1; p <= file.count(); ++p) {
                const TSchedaVisita c = file.readAt(p);
                if (c.Note == note)
                    expected.append(PresenceLine(kind, c));
            }
            file.close();
        }
        QCOMPARE(list(dlg.get())->lines(), expected);
        // A freshly opened list has no selection, and the search box has the focus.
        QCOMPARE(list(dlg.get())->selectedRow(), -1);
        QCOMPARE(dlg->focusWidget(), dlg->findChild<QLineEdit *>(u"txtTrova"_s));
    }

    void missingFileListsNothingAndTrovaSaysSo()
    {
        QFile::remove(m_yearFile);
        MessageRecorder recorder;
        auto dlg = open(PresenceKind::NonUsciti);
        // Opening a list with no year file creates it empty.
        QVERIFY(QFile::exists(m_yearFile));
        QCOMPARE(QFileInfo(m_yearFile).size(), 0);
        QCOMPARE(list(dlg.get())->count(), 0);

        dlg->findChild<QLineEdit *>(u"txtTrova"_s)->setText(u"rossi"_s);
        dlg->findChild<QPushButton *>(u"btnTrova"_s)->click();
        // Trova on an empty list answers with one notice instead of searching.
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(recorder.lastKind(), MessageKind::Notice);
        QCOMPARE(recorder.lastText(), u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);
    }

    void trovaThroughTheScreen()
    {
        MessageRecorder recorder;
        auto dlg = open(PresenceKind::NonUsciti);
        ListBox *box = list(dlg.get());
        auto *txtTrova = dlg->findChild<QLineEdit *>(u"txtTrova"_s);
        auto *btnTrova = dlg->findChild<QPushButton *>(u"btnTrova"_s);

        // Enter moves on to Trova without searching.
        dlg->activateWindow();
        txtTrova->setFocus();
        QTest::keyClicks(txtTrova, u"mario"_s);
        QTest::keyClick(txtTrova, Qt::Key_Return);
        QCOMPARE(box->selectedRow(), -1);
        // QTRY waits, because the move of the focus can arrive through later events.
        QTRY_COMPARE(QApplication::focusWidget(), btnTrova);

        // Rows are quarto 0, primo 1, terzo 2; the search starts after the selection and wraps,
        // ignoring case, giving 1, 2, 1; a search without a match keeps the selection and shows no
        // message.
        btnTrova->click();
        QCOMPARE(box->selectedRow(), 1);
        txtTrova->setText(u"MARIO"_s);
        btnTrova->click();
        QCOMPARE(box->selectedRow(), 2);
        btnTrova->click();
        QCOMPARE(box->selectedRow(), 1);
        txtTrova->setText(u"nessuno"_s);
        btnTrova->click();
        QCOMPARE(box->selectedRow(), 1);
        QCOMPARE(recorder.count(), 0);
    }

    void doubleClickLoadsTheCardOfTheLine_data()
    {
        QTest::addColumn<bool>("exitedTwin");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("position");

        // Cards 1 and 3 give the same line; each line loads its own card.
        QTest::newRow("first of two equal lines") << false << 1 << u"primo"_s << u"1"_s;
        QTest::newRow("second of two equal lines") << false << 2 << u"terzo"_s << u"3"_s;
        // A later card that has already exited gives the same line too: loading it would have the
        // exit typed next written over its own.
        QTest::newRow("exited twin later, first line") << true << 1 << u"primo"_s << u"1"_s;
        QTest::newRow("exited twin later, second line") << true << 2 << u"terzo"_s << u"3"_s;
    }
    void doubleClickLoadsTheCardOfTheLine()
    {
        QFETCH(bool, exitedTwin);
        QFETCH(int, row);
        QFETCH(QString, note);
        QFETCH(QString, position);

        // A sixth card, exited at 10:00, matching cards 1 and 3; it is not listed, since the list
        // still counts 3.
        if (exitedTwin) {
            VisitFile file;
            file.open(m_yearFile);
            file.append(
                visit(u"Rossi"_s, u"Mario"_s, u"05/03/2024"_s, u"09:00"_s, u"05/03/2024"_s, u"10:00"_s, u"sesto"_s));
            file.close();
        }
        throughTheEditor(PresenceKind::NonUsciti, [&](PresenceList *dlg) {
            ListBox *box = list(dlg);
            QCOMPARE(box->count(), 3);
            QCOMPARE(box->lines().at(1), box->lines().at(2));
            doubleClickRow(box, row);
            QVERIFY(!dlg->isVisible());
            // The hand-over closes the list and empties it.
            QCOMPARE(box->count(), 0);
        });

        const QStringList state = VisitEditorState();
        QCOMPARE(state.at(EditorBoxes.indexOf(u"txtNote"_s)), note);
        QCOMPARE(state.at(EditorBoxes.indexOf(u"txtTessera"_s)), note);
        QCOMPARE(state.at(EditorBoxes.indexOf(u"txtOperatoreEnt"_s)), u"Operatore "_s + note);
        QCOMPARE(state.at(EditorBoxes.indexOf(u"txtCognome"_s)), u"Rossi"_s);
        // An empty exit date shows that the card not yet out was loaded, not its exited twin.
        QCOMPARE(state.at(EditorBoxes.indexOf(u"txtDataUsc"_s)), QString());
        QCOMPARE(state.last(), position);
    }

    // Enter on the selected line hands its card over as a double-click does, in each of the lists;
    // without a selected line it does nothing.
    void enterLoadsTheCardOfTheLine_data()
    {
        QTest::addColumn<PresenceKind>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("position");
        QTest::newRow("not out") << PresenceKind::NonUsciti << 0 << u"quarto"_s << u"4"_s;
        QTest::newRow("entered today") << PresenceKind::EntratiOggi << 2 << u"quinto"_s << u"5"_s;
        QTest::newRow("exited today") << PresenceKind::UscitiOggi << 0 << u"secondo"_s << u"2"_s;
    }
    void enterLoadsTheCardOfTheLine()
    {
        QFETCH(PresenceKind, kind);
        QFETCH(int, row);
        QFETCH(QString, note);
        QFETCH(QString, position);

        throughTheEditor(kind, [&](PresenceList *dlg) {
            ListBox *box = list(dlg);
            box->setFocus();
            // With no selection Enter leaves the list open; after selectRow the same key hands the
            // card over.
            box->selectionModel()->clear();
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(dlg->isVisible());
            box->selectRow(row);
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(!dlg->isVisible());
        });
        const QStringList state = VisitEditorState();
        QCOMPARE(state.at(EditorBoxes.indexOf(u"txtNote"_s)), note);
        QCOMPARE(state.last(), position);
    }

    void doubleClickAfterTheFileChanged_data()
    {
        QTest::addColumn<QList<int>>("overwritten"); // positions given to another visitor after the listing
        QTest::addColumn<int>("keptCards"); // the file cut to this many cards; -1 leaves its length
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("position");

        // The line of row 2 was built from card 3. When card 3 no longer gives it, the line is looked
        // for in the whole file and the last equal card wins.
        QTest::newRow("listed card overwritten") << QList<int> { 3 } << -1 << u"primo"_s << u"1"_s;
        QTest::newRow("listed position past the end") << QList<int> {} << 2 << u"primo"_s << u"1"_s;
        QTest::newRow("no card gives the line any more") << QList<int> { 1, 3 } << -1 << u"sul video"_s << u"7"_s;
    }
    void doubleClickAfterTheFileChanged()
    {
        QFETCH(QList<int>, overwritten);
        QFETCH(int, keptCards);
        QFETCH(QString, note);
        QFETCH(QString, position);

        // The editor first holds an unrelated card at position 7, which shows whether the
        // hand-over replaced it.
        Windows().registro()->loadCard(
            StoredCard(visit(u"Neri"_s, u"Paola"_s, u"02/03/2024"_s, u"14:00"_s, {}, {}, u"sul video"_s), 7));
        throughTheEditor(PresenceKind::NonUsciti, [&](PresenceList *dlg) {
            ListBox *box = list(dlg);
            box->selectRow(2);
            // A line's tag is the position of the card it was built from.
            QCOMPARE(box->selectedTag(), 3);

            VisitFile file;
            file.open(m_yearFile);
            for (const int p : overwritten)
                file.writeAt(p, visit(u"Neri"_s, u"Paola"_s, u"05/03/2024"_s, u"09:00"_s, {}, {}, u"altro"_s));
            file.close();
            if (keptCards >= 0)
                QVERIFY(QFile::resize(m_yearFile, qint64(keptCards) * TSchedaVisita::RecordSize));

            // The signal is emitted directly, so the selection made by selectRow stays as it is.
            Q_EMIT box->lineDoubleClicked();
            QVERIFY(!dlg->isVisible());
        });
        QCOMPARE(VisitEditorState().at(EditorBoxes.indexOf(u"txtNote"_s)), note);
        QCOMPARE(VisitEditorState().last(), position);
    }

    void openedFromTheEditor()
    {
        // The editor's button opens a fresh modal screen; the double-click loads the card and closes it.
        QString seen;
        WhenModalShown([&seen](QDialog *dlg) {
            seen = dlg->objectName();
            ListBox *box = list(dlg);
            // The last line of exited today is quinto, at position 5.
            box->selectRow(int(box->lines().size()) - 1);
            Q_EMIT box->lineDoubleClicked();
        });
        Windows().registro()->findChild<QPushButton *>(u"btnUscitiOggi"_s)->click();
        QCOMPARE(seen, u"TfrmUscitiOggi"_s);
        QCOMPARE(VisitEditorState().at(EditorBoxes.indexOf(u"txtNote"_s)), u"quinto"_s);
        QCOMPARE(VisitEditorState().last(), u"5"_s);
    }

    void failedHandOverLeavesTheEditorAsItWas_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("breakFile");

        QTest::newRow("year file unreadable") << true << true;
        QTest::newRow("no line selected") << false << false;
    }
    void failedHandOverLeavesTheEditorAsItWas()
    {
        QFETCH(bool, select);
        QFETCH(bool, breakFile);

        Windows().registro()->loadCard(
            StoredCard(visit(u"Neri"_s, u"Paola"_s, u"02/03/2024"_s, u"14:00"_s, {}, {}, u"sul video"_s), 7));
        const QStringList before = VisitEditorState();
        MessageRecorder recorder;

        throughTheEditor(PresenceKind::NonUsciti, [&](PresenceList *dlg) {
            ListBox *box = list(dlg);
            QCOMPARE(box->count(), 3);
            if (select)
                box->selectRow(2);
            if (breakFile) {
                // Between the listing and the double-click the year file turns into something unreadable.
                QVERIFY(QFile::remove(m_yearFile));
                // A folder in place of the year file makes reading it fail.
                QVERIFY(QDir().mkdir(m_yearFile));
            }
            Q_EMIT box->lineDoubleClicked();
            QVERIFY(!dlg->isVisible());
        });

        // Whether the file fails or nothing is selected, the editor keeps its card and no message
        // is shown.
        QCOMPARE(VisitEditorState(), before);
        QCOMPARE(recorder.count(), 0);
    }

    void printing_data()
    {
        QTest::addColumn<PresenceKind>("kind");
        QTest::addColumn<QString>("title");

        QTest::newRow("not out") << PresenceKind::NonUsciti << u"Visitatori non ancora usciti"_s;
        // The titles carry 06/03/2024, the clock at the moment Stampa is pressed, while the lines
        // stay those listed on 05/03.
        QTest::newRow("entered today") << PresenceKind::EntratiOggi << u"Visitatori entrati in data 06/03/2024"_s;
        QTest::newRow("exited today") << PresenceKind::UscitiOggi << u"Visitatori usciti in data 06/03/2024"_s;
    }
    void printing()
    {
        QFETCH(PresenceKind, kind);
        QFETCH(QString, title);

        auto dlg = open(kind);
        const QStringList lines = list(dlg.get())->lines();
        QVERIFY(!lines.isEmpty());
        // The title takes the date of the moment Stampa is pressed.
        Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(0, 5)));
        const QString pdfPath = m_app->file(u"lista.pdf"_s);
        PdfPrinting pdf(pdfPath);
        dlg->findChild<QPushButton *>(u"btnStampa"_s)->click();
        // pdf.dialogs counts the print dialogs shown, so one press shows exactly one.
        QCOMPARE(pdf.dialogs, 1);

        QCOMPARE(PrintedListMismatch(pdfPath, title, lines, u"06/03/2024"_s), QString());
        // Printing leaves the list open.
        QVERIFY(dlg->isVisible());
    }
};

QTEST_MAIN(TestPresenceList)
#include "TestPresenceList.moc"
