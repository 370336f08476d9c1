#pragma once
// Rights follow the operators' store: the logged-in operator is looked up again whenever a window
// is shown, so a role changed or an operator deactivated at another desk takes effect in a session
// already open. The store is read again only when its file changed since the last look.

#include <QString>

enum class SessionStanding {
    Holds, // nobody logged in, or the operator still active (with the role found now)
    NoLongerActive, // deactivated, or no longer in the store
    StoreMissing, // see StoreState
    StoreAltered
};

// Why the session ended, as the login shows it: "Attenzione: l'operatore non è più attivo." or the
// store's own message.
QString SessionEndText(SessionStanding standing);

class SessionCheck
{
public:
    // Sets the session's role to the one the store gives now; whatever else it answers, the
    // session must end.
    static SessionStanding lookAgain();
};
