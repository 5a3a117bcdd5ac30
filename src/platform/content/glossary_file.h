#pragma once

#include "platform/content/content_folder.h"
#include "platform/glossary.h"

namespace zipai::content {

// Adds every entry of the folder's banks to `glossary`: a word bank's words with their meanings, a text
// pair bank's pairs with their puns, a picture bank's names. A bank with problems is left out (the check
// reports it).
void fillGlossary(const ContentFolder& folder, Glossary& glossary);

}  // namespace zipai::content
