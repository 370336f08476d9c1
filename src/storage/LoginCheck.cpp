/*
 * Turns one login attempt into a LoginResult that the windows show and record. An operator login
 * checks, in order, the name's characters, the operators' store, the lockout and then the
 * password. A shared login skips the name and store checks and compares against the password
 * store. Both logins report each failure to LoginAttempts and clear the count on success, so the
 * lockout sits between looking up the name and checking its password.
 */
#include "storage/LoginCheck.h"

#include "base/PasswordError.h"
#include "base/PasswordStore.h"
#include "storage/LoginAttempts.h"

using namespace Qt::StringLiterals;

QString LoginRefusalText(LoginOutcome outcome)
{
    switch (outcome) {
    case LoginOutcome::Locked:
        return u"Attenzione: troppi tentativi errati. Riprovare tra 60 secondi."_s;
    case LoginOutcome::ForbiddenName:
        return u"Attenzione: il nome dell'operatore contiene caratteri non ammessi."_s;
    case LoginOutcome::StoreMissing:
        return u"Attenzione: l'archivio degli operatori (Operatori.ini) manca o non è leggibile."
               " Ripristinarlo dalla copia di sicurezza."_s;
    case LoginOutcome::StoreAltered:
        return u"Attenzione: l'archivio degli operatori è stato modificato fuori dal programma."
               " Ripristinarlo dalla copia di sicurezza."_s;
    default:
        return QString();
    }
}

LoginResult LoginCheck::operatorLogin(const QString &typedName, const QString &password)
{
    const QString unknownName = u"nome sconosciuto"_s;
    // Refused before the store is read, and counted nowhere toward the lockout.
    if (HasForbiddenNameCharacter(typedName))
        return { LoginOutcome::ForbiddenName, std::nullopt, unknownName };
    StoreLook store;
    try {
        store = OperatorStore::look();
    } catch (const PasswordError &) {
        return { LoginOutcome::PasswordStoreUnreadable, std::nullopt, u"archivio password non leggibile"_s };
    }
    switch (store.state) {
    case StoreState::Usable:
        break;
    case StoreState::Altered:
        return { LoginOutcome::StoreAltered, std::nullopt, u"archivio operatori alterato"_s };
    default:
        return { LoginOutcome::StoreMissing, std::nullopt, u"archivio operatori mancante"_s };
    }
    const qsizetype index = OperatorStore::find(store.operators, typedName);
    // Counting under the matched operator's stored name makes spellings that OperatorNameKey folds
    // together share one count: "ROSSI " and "rossi" both count under "Rossi".
    const QString countedName = index >= 0 ? store.operators.at(index).name : typedName;
    const QString details = index >= 0 ? store.operators.at(index).name : unknownName;
    // Checked before the password, so a locked name pays for no hash and is refused even with the
    // right password.
    if (LoginAttempts::isLocked(countedName))
        return { LoginOutcome::Locked, std::nullopt, details };
    std::optional<Operator> found = OperatorStore::verify(store.operators, typedName, password);
    if (!found) {
        LoginAttempts::failed(countedName);
        return { LoginOutcome::Refused, std::nullopt, details };
    }
    LoginAttempts::succeeded(countedName);
    // Comes after the lockout is cleared; it marks a store not yet marked and swallows its own
    // errors.
    OperatorStore::markAfterLogin();
    return { LoginOutcome::Admitted, std::move(found), details };
}

LoginResult LoginCheck::sharedLogin(const QString &typedPassword)
{
    // The empty name, which OperatorStore never accepts, holds the shared password's failure
    // count.
    const QString shared; // the count of the shared password
    const QString details = u"-"_s;
    if (LoginAttempts::isLocked(shared))
        return { LoginOutcome::Locked, std::nullopt, details };
    QString stored;
    try {
        stored = PasswordStore::readPassword();
    } catch (const PasswordError &) {
        return { LoginOutcome::PasswordStoreUnreadable, std::nullopt, details };
    }
    if (stored != PasswordText(typedPassword)) {
        LoginAttempts::failed(shared);
        return { LoginOutcome::Refused, std::nullopt, details };
    }
    LoginAttempts::succeeded(shared);
    return { LoginOutcome::Admitted, std::nullopt, details };
}
