#pragma once
// The web addresses the About link, the internal browser and the web-link commands go to.
// Each is a setting of ours under the key "Quenvo/web"; a missing or empty value gives its
// default: the batari Basic language's public pages and its source repository.
#include <QString>

namespace WebAddresses {

enum class Site {
    Product,   // the About box's link
    Home,      // the internal browser's "Home" button
    Search,    // the internal browser's "&Search" button
    Language,  // the language's web site
    Code1,     // the four source-code web sites
    Code2,
    Code3,
    Code4,
};

// The settings key holding the addresses.
QString Key();
// The value name of a site's address under Key().
QString SettingName(Site site);
// The address used when the setting is missing or empty.
QString DefaultAddress(Site site);
// The address in force: the stored setting, or the default.
QString Address(Site site);

} // namespace WebAddresses
