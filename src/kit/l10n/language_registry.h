#pragma once

// The kit's own view of the list of languages: where a listed language's translations are.

#include "app_language.h"

#include <QString>

namespace vantrel::l10n_detail {

// The compiled translation file of a listed language; empty for English and for a language
// that is not listed.
QString translationFileOf(const AppLanguage &language);

} // namespace vantrel::l10n_detail
