#pragma once
// A person's cards in every archive of the program folder: every year's visits and the registry,
// found for an access request and made anonymous when the person asks to be forgotten, together
// with their documents, the exports and the day copies.

#include "privacy/DayCopies.h"
#include "privacy/Retention.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The person as the operator typed them.
struct PersonQuery
{
    QString surname, firstName, fiscalCode;
};

// At least the fiscal code, or both surname and first name (trimmed non-empty): a surname alone
// would sweep up the person's namesakes.
bool IsCompletePersonQuery(const PersonQuery &query);

// One card: the file's name inside the program folder ("2026.vis", "Visitatori.pro") and its position.
struct FoundCard
{
    QString file;
    int position = 0;

    bool operator==(const FoundCard &) const = default;
};

struct PersonCards
{
    QList<FoundCard> visits; // every <yyyy>.vis, oldest year first, then file order
    QList<FoundCard> clients; // Visitatori.pro, file order
    QStringList lines; // one per card, visits first
    int openVisits = 0; // of `visits`, those with no exit date: the person is inside
    // Cards with no fiscal code under the surname and first name of a card found by its code, not
    // found themselves: most likely the same person, recorded by name only.
    int sameNameWithoutCode = 0;
};

// A card matches when its trimmed fiscal code equals the typed one ignoring case (when a code was
// typed), or when its trimmed surname and first name both equal the typed ones ignoring case (when
// both were typed). An incomplete query finds nothing and reads nothing. Reads every file by scans
// (progress and cancellation through WorkProgress), a second time when cards were found by their
// code, for sameNameWithoutCode; StorageError naming the file that cannot be read.
//   visit line:    "<yyyy>.vis n. <position>  <DataEnt> <OraEnt>  <Cognome> <Nome>  <Motivo>"
//   registry line: "Visitatori.pro n. <position>  <Cognome> <Nome>  <CodFisc>"
PersonCards FindPersonCards(const PersonQuery &query);

// What an erasure did, however it ended: the answer and the register keep it all.
struct ErasureOutcome
{
    RunEnd end = RunEnd::Done;
    QString failedFile; // the archive that stopped a failed erasure
    int visits = 0;
    int clients = 0;
    int openVisits = 0; // visits still open, left whole
    int removedFiles = 0; // documents and export files deleted
    QStringList notRemoved; // what could not be deleted, by its path inside the program folder
    CopiesDone copies;
};

// The export files in the program folder now (Registro_Visite.xls, Visitatori.xls), by name: the
// erasure deletes them, the next export makes them again.
QStringList ExportFilesPresent();

// Makes the person's cards anonymous in place, each read again under its file's lock and written
// only while it still matches the query: visit cards as the retention rule does, except a visit
// still open (the person is inside: it stays whole, counted apart); registry cards keep their
// position with Cognome "Anonimo" and every other field empty, and their folder goes with all it
// holds. Then the documents the erased registry cards named in Documenti_Allegati/ go, unless a
// card left in the registry names the same file, and so do the export files. Last, every day copy
// gets the same: the query's cards made anonymous in its year files and registry, the visits left
// open in the archives left there too.
// Nothing is ever deleted outside the program's folders nor through a link: a link in the place of a
// folder or a document is removed itself. A file or folder that cannot be deleted is named in
// notRemoved and stops nothing. An archive that cannot be read or written stops the cards' work
// there (Failed, naming it); a cancelled work stops between two cards; either way the documents of
// the cards already erased and the exports still go, the copies wait for the next erasure. A copy
// that cannot be written is named in `copies`.
ErasureOutcome ErasePersonCards(const PersonQuery &query, const PersonCards &cards);

// The register's details of an erasure, never the person's name: "<visits> <registry cards> file
// <files deleted> copie <copies>" and how it ended.
QString ErasureRegisterDetails(const ErasureOutcome &erased);

// The printed answer to an access request: the person as typed, the date of the print, the counts,
// then every card found with its file and position and each non-empty field as "Etichetta: valore"
// under the labels of the card's screen (a visit's fields under the headings of its parts, without
// the operators of entry and exit: they are the employees' data, not the person's); a registry
// card's attachments by name, and the documents of its own folder. StorageError naming the file
// when a card cannot be read.
QStringList PersonReportLines(const PersonQuery &query, const PersonCards &cards, const QDate &printed);
