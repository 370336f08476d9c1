#pragma once
// Removing what an erasure must remove without ever reaching past a symbolic link: anyone who can
// write the shared folder can put a link where a card's folder or document should be.

#include <QString>

// Whether the entry at `path` is itself a symbolic link (broken or not).
bool IsLink(const QString &path);

// Removes the entry at `path` itself: a file or a link is unlinked (a link never its target), a
// folder goes with everything in it, every link met inside removed as a link. True when nothing is
// left there, also when nothing was there.
bool RemoveWithoutFollowingLinks(const QString &path);
