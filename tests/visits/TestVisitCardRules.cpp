/*
 * Data-driven Qt tests of the visit card rules: the ordered checks CheckVisitCardForSave runs
 * before a save, the year-of-archive check, EntryAfterToday, building a card from texts, the
 * stored form of dates and times, box names, and which client fields each import role copies. Each
 * `_data` method fills a table whose rows the matching slot reads with QFETCH and QTEST. Tests
 * that read the current date pin it with Clock::setFixed and call Clock::reset right after the
 * call under test, before any comparison runs.
 */
#include "VisitCards.h"

#include "base/Clock.h"
#include "visits/VisitCardRules.h"
#include "visits/VisitImport.h"

#include <QTest>

using namespace Qt::StringLiterals;

// These registrations let the enum types be QTest columns and be read back with QFETCH and QTEST.
Q_DECLARE_METATYPE(VisitField)
Q_DECLARE_METATYPE(ImportRole)
Q_DECLARE_METATYPE(VisitSaveFailure::Box)

// The checks before a save, the card built from the boxes and the card in its stored form.
class TestVisitCardRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The check numbers follow the order in which the save checks run, and rows that break two
    // rules show the lower number winning. 1 and 2 are a missing or invalid entry date, 3 and 4
    // the entry time, 5 and 6 the names, 7 an invalid exit date, 8 and 9 an exit time or date
    // given alone, 10 an invalid exit time, and 11 an exit before the entry.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("dataEnt");
        QTest::addColumn<QString>("oraEnt");
        QTest::addColumn<QString>("cognome");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("dataUsc");
        QTest::addColumn<QString>("oraUsc");
        QTest::addColumn<int>("check"); // 0: the card may be saved
        QTest::addColumn<VisitSaveFailure::Box>("box");
        QTest::addColumn<QString>("message");
        QTest::addColumn<VisitField>("focus");

        using B = VisitSaveFailure::Box;
        using F = VisitField;
        // This is the shared second paragraph of checks 8 and 9, which are about an exit date and
        // exit time given one without the other.
        const QString both
            = u"Per poter salvare la scheda è necessario o compilare o lasciare in bianco entrambi i campi "
              u"di testo."_s;

        // A value that is missing gets the Warning box. A value that is present but invalid or
        // contradictory gets the Notice box.
        QTest::newRow("entry date empty")
            << u""_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u""_s << u""_s << 1 << B::Warning
            << u"Attenzione: per salvare la scheda è necessario indicare la data "
               u"d'ingresso."_s
            << F::DataEnt;
        // Text made only of blanks and tabs counts as empty. The exit date "x" would fail check 7,
        // but check 1 runs first and is the one reported.
        QTest::newRow("entry date blanks, all else empty too: first check wins")
            << u" \t "_s << u""_s << u""_s << u""_s << u"x"_s << u""_s << 1 << B::Warning
            << u"Attenzione: per salvare la scheda è necessario indicare la data d'ingresso."_s << F::DataEnt;
        // The message quotes the date trimmed ("30/02/2026") and separates its paragraphs with
        // "\n\r\n\r".
        QTest::newRow("entry date that does not exist, trimmed into the text")
            << u"  30/02/2026 "_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u""_s << u""_s << 2 << B::Notice
            << u"Attenzione: la data d'ingresso 30/02/2026 non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
               u"indicare una data valida nel formato gg/mm/aaaa."_s
            << F::DataEnt;
        // Only slash-separated day/month forms are read as dates, so an ISO-style date is reported
        // as not existing.
        QTest::newRow("entry date in another form")
            << u"2026-03-07"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u""_s << u""_s << 2 << B::Notice
            << u"Attenzione: la data d'ingresso 2026-03-07 non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
               u"indicare una data valida nel formato gg/mm/aaaa."_s
            << F::DataEnt;
        QTest::newRow("entry time empty")
            << u"07/03/2026"_s << u"  "_s << u"Rossi"_s << u"Mario"_s << u""_s << u""_s << 3 << B::Warning
            << u"Attenzione: per salvare la scheda è necessario indicare l'ora "
               u"d'ingresso."_s
            << F::OraEnt;
        QTest::newRow("surname empty") << u"07/03/2026"_s << u"09:05"_s << u" "_s << u""_s << u""_s << u""_s << 5
                                       << B::Warning
                                       << u"Attenzione: per salvare la scheda è necessario indicare il cognome del "
                                          u"Visitatore."_s
                                       << F::Cognome;
        QTest::newRow("first name empty")
            << u"07/03/2026"_s << u"09:05"_s << u"Rossi"_s << u"\t"_s << u""_s << u""_s << 6 << B::Warning
            << u"Attenzione: per salvare la scheda è necessario indicare il nome del "
               u"Visitatore."_s
            << F::Nome;
        QTest::newRow("exit date that does not exist")
            << u"07/03/2026"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u" 31/04/2026"_s << u"10:00"_s << 7
            << B::Notice
            << u"Attenzione: la data d'uscita 31/04/2026 non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
               u"indicare una data valida nel formato gg/mm/aaaa."_s
            << F::DataUsc;
        QTest::newRow("exit time without exit date")
            << u"07/03/2026"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u"  "_s << u"10:00"_s << 8 << B::Notice
            << u"Attenzione: è stata indicata l'ora d'uscita ma non la data.\n\r\n\r"_s + both << F::DataUsc;
        QTest::newRow("exit date without exit time")
            << u"07/03/2026"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u"07/03/2026"_s << u" "_s << 9 << B::Notice
            << u"Attenzione: è stata indicata la data d'uscita ma non l'ora.\n\r\n\r"_s + both << F::DataUsc;

        // When check is 0 the slot returns before reading box, message or focus, so those values
        // in passing rows are never compared.
        QTest::newRow("new card") << u"07/03/2026"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u""_s << u""_s << 0
                                  << B::Warning << QString() << F::DataEnt;
        const QString hhmm = u"Per poter salvare la scheda è necessario indicare un'ora valida nel formato hh:mm."_s;
        // 25:61 fails check 4 even though both names are empty, because the time check runs before
        // the name checks.
        QTest::newRow("entry time out of range, before the visitor's names")
            << u"07/03/2026"_s << u" 25:61 "_s << u""_s << u""_s << u""_s << u""_s << 4 << B::Notice
            << u"Attenzione: l'ora d'ingresso 25:61 non esiste.\n\r\n\r"_s + hhmm << F::OraEnt;
        QTest::newRow("entry time of letters")
            << u"07/03/2026"_s << u"ab:cd"_s << u"Rossi"_s << u"Mario"_s << u""_s << u""_s << 4 << B::Notice
            << u"Attenzione: l'ora d'ingresso ab:cd non esiste.\n\r\n\r"_s + hhmm << F::OraEnt;
        // 24:00 is refused, so times run from 00:00 to 23:59. The trailing blank is trimmed out of
        // the quoted text.
        QTest::newRow("exit time that does not exist, checked last")
            << u"07/03/2026"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u"07/03/2026"_s << u"24:00 "_s << 10
            << B::Notice << u"Attenzione: l'ora d'uscita 24:00 non esiste.\n\r\n\r"_s + hhmm << F::OraUsc;
        QTest::newRow("wrong exit time without exit date: the missing date first")
            << u"07/03/2026"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u""_s << u"xx"_s << 8 << B::Notice
            << u"Attenzione: è stata indicata l'ora d'uscita ma non la data.\n\r\n\r"_s + both << F::DataUsc;
        QTest::newRow("wrong exit date and exit time: the date first")
            << u"07/03/2026"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u"31/04/2026"_s << u"9"_s << 7 << B::Notice
            << u"Attenzione: la data d'uscita 31/04/2026 non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
               u"indicare una data valida nel formato gg/mm/aaaa."_s
            << F::DataUsc;
        // The date " 1/ 2" has blanks inside and no year, and "9.05" uses a point. Both are
        // accepted, and an exit at the same minute as the entry is not counted as earlier.
        QTest::newRow("short date and times, exit at the minute of the entry")
            << u" 1/ 2"_s << u"9.05"_s << u"Rossi"_s << u"Mario"_s << u"01/02"_s << u" 9:05"_s << 0 << B::Warning
            << QString() << F::DataEnt;
        const QString exitFirst = u"Attenzione: l'uscita non può precedere l'ingresso."_s;
        QTest::newRow("exit the day before the entry")
            << u"07/03/2026"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u"06/03/2026"_s << u"18:00"_s << 11
            << B::Notice << exitFirst << F::DataUsc;
        // The exit is compared as a date and time, not as text: 7/3/2026 9.59 comes one minute
        // before 07/03/2026 10:00, so check 11 fires.
        QTest::newRow("exit earlier the same day, dates and times in other forms")
            << u"07/03/2026"_s << u"10:00"_s << u"Rossi"_s << u"Mario"_s << u"7/3/2026"_s << u"9.59"_s << 11
            << B::Notice << exitFirst << F::DataUsc;
        // Date and time are compared together, so 08:00 on the next day comes after 18:00 on the
        // day before.
        QTest::newRow("exit the next day at an earlier hour")
            << u"07/03/2026"_s << u"18:00"_s << u"Rossi"_s << u"Mario"_s << u"08/03/2026"_s << u"08:00"_s << 0
            << B::Warning << QString() << F::DataEnt;
        QTest::newRow("exit in an earlier year")
            << u"01/01/2026"_s << u"00:00"_s << u"Rossi"_s << u"Mario"_s << u"31/12/2025"_s << u"23:59"_s << 11
            << B::Notice << exitFirst << F::DataUsc;
        QTest::newRow("exit the day before with a wrong time: the time first")
            << u"07/03/2026"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u"06/03/2026"_s << u"9:60"_s << 10
            << B::Notice << u"Attenzione: l'ora d'uscita 9:60 non esiste.\n\r\n\r"_s + hhmm << F::OraUsc;
        // 29/02/2024 is a real day because 2024 is a leap year.
        QTest::newRow("leap day") << u"29/02/2024"_s << u"09:05"_s << u"Rossi"_s << u"Mario"_s << u"29/02/2024"_s
                                  << u"18:00"_s << 0 << B::Warning << QString() << F::DataEnt;
    }

    void saveChecks()
    {
        QFETCH(QString, dataEnt);
        QFETCH(QString, oraEnt);
        QFETCH(QString, cognome);
        QFETCH(QString, nome);
        QFETCH(QString, dataUsc);
        QFETCH(QString, oraUsc);
        QFETCH(int, check);

        using F = VisitField;
        // The card gets only the six boxes the save checks read, each taken as typed with its
        // blanks.
        const TSchedaVisita card = VisitCard({ { F::DataEnt, dataEnt }, { F::OraEnt, oraEnt }, { F::Cognome, cognome },
            { F::Nome, nome }, { F::DataUsc, dataUsc }, { F::OraUsc, oraUsc } });
        // An empty file year means a file not named by a year, which accepts any entry year, so
        // check 12 never fires in this table.
        const std::optional<VisitSaveFailure> failure = CheckVisitCardForSave(card, QString());
        if (check == 0) {
            // If an unexpected failure appears, its message is printed next to the failed
            // verification.
            QVERIFY2(!failure, qPrintable(failure ? failure->message : QString()));
            return;
        }
        QVERIFY(failure);
        QCOMPARE(failure->check, check);
        QTEST(failure->box, "box");
        QTEST(failure->message, "message");
        QTEST(failure->focus, "focus");
    }

    // A card goes to the file of its entry's year: another year is refused after every other check,
    // naming the date as typed and the archive it belongs to; a file not named by a year takes any.
    void entryOfAnotherYear_data()
    {
        QTest::addColumn<QString>("fileYear");
        QTest::addColumn<QString>("dataEnt");
        QTest::addColumn<QString>("dataUsc");
        QTest::addColumn<int>("check"); // 0: the card may be saved
        QTest::addColumn<QString>("message");

        const QString belongs = u"Attenzione: la data d'ingresso %1 appartiene all'archivio %2.\n\r\n\rPer poter "
                                u"salvare la scheda è necessario aprire l'archivio %2 oppure correggere la data."_s;
        // Check 12 quotes the entry date as typed, trimmed, and names the archive of the year that
        // date falls in.
        QTest::newRow("the year before") << u"2026"_s << u"28/12/2025"_s << QString() << 12
                                         << belongs.arg(u"28/12/2025"_s, u"2025"_s);
        QTest::newRow("the year after, trimmed into the text")
            << u"2025"_s << u" 01/01/2026 "_s << QString() << 12 << belongs.arg(u"01/01/2026"_s, u"2026"_s);
        // The two-digit year 25 is read as 2025.
        QTest::newRow("two-digit year") << u"2026"_s << u"28/12/25"_s << QString() << 12
                                        << belongs.arg(u"28/12/25"_s, u"2025"_s);
        // A date without a year takes the clock's year, 2026, so a 2025 file refuses it. The
        // message still quotes "28/12".
        QTest::newRow("no year: the clock's, in last year's file")
            << u"2025"_s << u"28/12"_s << QString() << 12 << belongs.arg(u"28/12"_s, u"2026"_s);
        QTest::newRow("no year: the clock's, in its file") << u"2026"_s << u"28/12"_s << QString() << 0 << QString();
        QTest::newRow("first day of the file's year") << u"2026"_s << u"01/01/2026"_s << QString() << 0 << QString();
        // Only the entry date decides the archive, so an exit in the next year is accepted.
        QTest::newRow("last day, leaving the next year")
            << u"2026"_s << u"31/12/2026"_s << u"01/01/2027"_s << 0 << QString();
        QTest::newRow("a file not named by a year") << QString() << u"28/12/2025"_s << QString() << 0 << QString();
        // Check 11 runs before check 12, so the exit error is reported even though the entry year
        // is also wrong.
        QTest::newRow("an exit before the entry is told first")
            << u"2026"_s << u"28/12/2025"_s << u"27/12/2025"_s << 11
            << u"Attenzione: l'uscita non può precedere l'ingresso."_s;
    }
    void entryOfAnotherYear()
    {
        QFETCH(QString, fileYear);
        QFETCH(QString, dataEnt);
        QFETCH(QString, dataUsc);
        QFETCH(int, check);
        using F = VisitField;
        // The clock is fixed so the yearless rows resolve to 2026.
        Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        const TSchedaVisita card = VisitCard(
            { { F::DataEnt, dataEnt }, { F::OraEnt, u"09:05"_s }, { F::Cognome, u"Rossi"_s }, { F::Nome, u"Mario"_s },
                { F::DataUsc, dataUsc }, { F::OraUsc, dataUsc.isEmpty() ? QString() : u"10:00"_s } });
        const std::optional<VisitSaveFailure> failure = CheckVisitCardForSave(card, fileYear);
        // The clock is reset before any comparison, because a failed QCOMPARE returns from the
        // slot and would leave the clock fixed for the tests that follow.
        Clock::reset();
        QCOMPARE(failure ? failure->check : 0, check);
        if (!failure)
            return;
        QTEST(failure->message, "message");
        QCOMPARE(failure->box, VisitSaveFailure::Box::Notice);
        // The failure sets focus on the box that holds the bad date: the entry date for a wrong
        // year, the exit date for an exit before the entry.
        QCOMPARE(failure->focus, check == 12 ? F::DataEnt : F::DataUsc);
    }

    // Only a day after today is an entry to be asked about; the time of day never counts.
    void entryAfterToday_data()
    {
        QTest::addColumn<QString>("dataEnt");
        QTest::addColumn<bool>("after");
        QTest::newRow("tomorrow") << u"11/12/2026"_s << true;
        // The entry date is trimmed before it is compared.
        QTest::newRow("next year, with blanks") << u" 02/01/2027 "_s << true;
        QTest::newRow("today") << u"10/12/2026"_s << false;
        QTest::newRow("yesterday") << u"09/12/2026"_s << false;
        // A text that is not a date or is empty is never reported as after today.
        QTest::newRow("not a date") << u"32/12/2026"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void entryAfterToday()
    {
        QFETCH(QString, dataEnt);
        // Today is passed in directly instead of being read from the clock. The entry time 23:59
        // shows that the time of day plays no part.
        TSchedaVisita card;
        card.DataEnt = dataEnt;
        card.OraEnt = u"23:59"_s;
        QTEST(EntryAfterToday(card, QDate(2026, 12, 10)), "after");
    }

    // VisitCardFromTexts puts text i into field(i) and trims spaces, tabs, CR and LF from each.
    // Index 0 is DataEnt and index 15 is OperatoreUsc.
    void cardFromTextsTrimsEveryFieldInStoredOrder()
    {
        QStringList texts;
        for (int i = 0; i < TSchedaVisita::FieldCount; ++i)
            texts.append(u" \t f%1 x \r\n"_s.arg(i));
        const TSchedaVisita card = VisitCardFromTexts(texts);
        for (int i = 0; i < TSchedaVisita::FieldCount; ++i)
            QCOMPARE(card.field(i), u"f%1 x"_s.arg(i));
        QCOMPARE(card.DataEnt, u"f0 x"_s);
        QCOMPARE(card.OperatoreUsc, u"f15 x"_s);
        // A shorter list fills only the leading fields, and the card equals a default card with
        // just those fields set.
        QCOMPARE(VisitCardFromTexts({ u"01/01/2026"_s }), [] {
            TSchedaVisita only;
            only.DataEnt = u"01/01/2026"_s;
            return only;
        }());
    }

    void fullDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("full already") << u"07/03/2026"_s << u"07/03/2026"_s;
        QTest::newRow("short numbers") << u"7/3/2026"_s << u"07/03/2026"_s;
        // With the clock fixed at 2026, "7/3" becomes 07/03/2026. Day and month are padded to two
        // digits.
        QTest::newRow("no year") << u"7/3"_s << u"07/03/2026"_s;
        // The two-digit year 76 becomes 1976, while 25 becomes 2025 in the archive test above.
        QTest::newRow("two-digit year") << u"1/1/76"_s << u"01/01/1976"_s;
        // Inner blanks and a trailing slash are dropped.
        QTest::newRow("blanks inside") << u"1 / 2 /2026/"_s << u"01/02/2026"_s;
        QTest::newRow("empty stays empty") << QString() << QString();
        // A date that does not exist is stored exactly as typed, not corrected.
        QTest::newRow("not a date stays") << u"31/04/2026"_s << u"31/04/2026"_s;
    }
    void fullDates()
    {
        QFETCH(QString, typed);
        Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        TSchedaVisita card;
        card.DataEnt = typed;
        card.DataUsc = typed;
        // The date text is also put into a time field, to show that only the date fields are
        // rewritten.
        card.OraEnt = typed; // other fields are never touched
        const TSchedaVisita full = VisitCardAsStored(card);
        Clock::reset();
        QTEST(full.DataEnt, "stored");
        QTEST(full.DataUsc, "stored");
        QCOMPARE(full.OraEnt, typed);
    }

    void storedTimes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("in form already") << u"09:30"_s << u"09:30"_s;
        // A one-digit hour is padded and a point becomes a colon.
        QTest::newRow("one-digit hour") << u"9:30"_s << u"09:30"_s;
        QTest::newRow("point") << u"9.30"_s << u"09:30"_s;
        QTest::newRow("point, two-digit hour") << u"18.30"_s << u"18:30"_s;
        QTest::newRow("midnight") << u"0.00"_s << u"00:00"_s;
        QTest::newRow("empty stays empty") << QString() << QString();
        // 24:00 and a one-digit minute are not valid times, so they stay as typed.
        QTest::newRow("not a time stays") << u"24:00"_s << u"24:00"_s;
        QTest::newRow("one-digit minutes stay") << u"9:5"_s << u"9:5"_s;
    }
    void storedTimes()
    {
        QFETCH(QString, typed);
        TSchedaVisita card;
        card.OraEnt = typed;
        card.OraUsc = typed;
        // The time text is also put into a date field, to show that only the time fields are
        // rewritten.
        card.DataEnt = typed; // other fields are never touched
        const TSchedaVisita stored = VisitCardAsStored(card);
        QTEST(stored.OraEnt, "stored");
        QTEST(stored.OraUsc, "stored");
        QCOMPARE(stored.DataEnt, typed);
    }

    void boxNames()
    {
        // Each box name is "txt" followed by the field's name.
        QCOMPARE(VisitBoxName(VisitField::DataEnt), u"txtDataEnt"_s);
        QCOMPARE(VisitBoxName(VisitField::CodFisc), u"txtCodFisc"_s);
        QCOMPARE(VisitBoxName(VisitField::OperatoreUsc), u"txtOperatoreUsc"_s);
    }

    // Each role fills exactly its boxes, every value taken trimmed from the client card.
    void visitImport_data()
    {
        QTest::addColumn<ImportRole>("role");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QStringList>("texts");
        using V = VisitField;
        QTest::newRow("visitatore") << ImportRole::Visitatore
                                    << QList<int> { int(V::Cognome), int(V::Nome), int(V::CodFisc), int(V::TipoDoc),
                                           int(V::NumDoc), int(V::EnteRil), int(V::TelCel) }
                                    << QStringList { u"Bianchi"_s, u"Anna Maria"_s, u"BNCNMR80A41H501X"_s,
                                           u"Carta d'identità"_s, QString(), u"Comune di Roma"_s, u"333 1234567"_s };
        QTest::newRow("operatore_ent") << ImportRole::OperatoreEnt << QList<int> { int(V::OperatoreEnt) }
                                       << QStringList { u"Bianchi Anna Maria"_s };
        QTest::newRow("operatore_usc") << ImportRole::OperatoreUsc << QList<int> { int(V::OperatoreUsc) }
                                       << QStringList { u"Bianchi Anna Maria"_s };
    }

    void visitImport()
    {
        QFETCH(ImportRole, role);
        QFETCH(QList<int>, fields);
        QFETCH(QStringList, texts);
        // Every client field is first given a distinct "altroN" value, so a value copied from the
        // wrong field would show up.
        TSchedaAnagrafica client;
        for (int i = 0; i < TSchedaAnagrafica::FieldCount; ++i)
            client.field(i) = u" altro%1 "_s.arg(i);
        client.Cognome = u" Bianchi"_s;
        client.Nome = u"Anna Maria "_s;
        client.CodFisc = u"BNCNMR80A41H501X"_s;
        client.TipoDoc = u"Carta d'identità"_s;
        client.NumDoc = u"   "_s;
        client.EnteRil = u"\tComune di Roma"_s;
        client.TelCel = u"333 1234567"_s;
        const QList<VisitImportValue> values = VisitImportFor(role, client);
        // The values are compared by position, so the order of the fields matters as well as the
        // fields themselves.
        QCOMPARE(values.size(), fields.size());
        for (qsizetype i = 0; i < values.size(); ++i) {
            QCOMPARE(int(values.at(i).field), fields.at(i));
            QCOMPARE(values.at(i).text, texts.at(i));
        }
    }

    void operatorWithoutFirstName()
    {
        TSchedaAnagrafica client;
        client.Cognome = u"Bianchi"_s;
        const QList<VisitImportValue> values = VisitImportFor(ImportRole::OperatoreEnt, client);
        QCOMPARE(values.size(), 1);
        // The surname and first name are joined with a space even when the first name is empty,
        // which leaves a trailing blank.
        QCOMPARE(values.first().text, u"Bianchi "_s);
    }
};

QTEST_MAIN(TestVisitCardRules)
#include "TestVisitCardRules.moc"
