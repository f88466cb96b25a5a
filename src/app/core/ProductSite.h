#pragma once
// The product's web site, where its pages for users are.

#include <QString>

// "https://..." with a trailing slash.
QString GetProductWebsite();
