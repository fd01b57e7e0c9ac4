// Presents FinderSync to GNOME Files as a menu provider.

#include "extensions/finder/FinderSync.h"
#include "extensions/finder/ItemLocation.h"

#include <functional>

#include <gio/gio.h>

// The header does not give the module's entry points C linkage.
extern "C" {
#include <nautilus-extension.h>
}

namespace {

// The instance as GLib allocates it. The GObject has to be the first member, since GLib and
// finderSyncOf cast the same pointer to either type. The FinderSync is created with the instance
// and deleted in its finalizer.
struct Provider
{
    GObject base;
    FinderSync *finderSync;
};

// Set when the module is initialized. Nautilus is given the address of this variable, so it must
// outlive the call that hands it out.
GType providerType = G_TYPE_INVALID;

/// What a click on a menu item does. The item carries it under `commandKey`.
struct Command
{
    FinderSync::Action action;
    // The selection as it was when the menu was built, so a click acts on that even if the
    // selection has changed since.
    QList<QUrl> urls;
};

constexpr const char *commandKey = "velmo-command";

// Returns a reference, so that the instance initializer can also store the pointer through it.
FinderSync *&finderSyncOf(gpointer provider)
{
    return static_cast<Provider *>(provider)->finderSync;
}

FinderSync::Item itemFor(NautilusFileInfo *file)
{
    g_autofree char *scheme = nautilus_file_info_get_uri_scheme(file);
    // "Recent" lists stand-ins for files that lie elsewhere.
    const bool isRecent = g_strcmp0(scheme, "recent") == 0;
    g_autofree char *uri = isRecent ? nautilus_file_info_get_activation_uri(file) : nautilus_file_info_get_uri(file);
    g_autoptr(GFile) location = isRecent ? g_file_new_for_uri(uri) : nautilus_file_info_get_location(file);
    // Null for a place without a local path; itemLocation then keeps the URI as it is.
    g_autofree char *path = location ? g_file_get_path(location) : nullptr;
    return {itemLocation(QUrl::fromEncoded(uri), path ? std::optional<QByteArray>(path) : std::nullopt),
            nautilus_file_info_is_directory(file) != FALSE};
}

// The signal passes the clicked item first and the provider, given when connecting, last. The
// action only queues its work, so the file manager is not held up.
void runCommand(GObject *menuItem, gpointer provider)
{
    const auto *command = static_cast<const Command *>(g_object_get_data(menuItem, commandKey));
    std::invoke(command->action, finderSyncOf(provider), command->urls);
}

GList *menuItems(NautilusMenuProvider *provider, const QByteArray &menuName, const QList<FinderSync::Item> &selection)
{
    QList<QUrl> urls;
    for (const FinderSync::Item &item : selection)
        urls << item.url;

    GList *items = nullptr;
    // Copies each entry, as the title is altered below. The number in an item's name is the length
    // of the list so far: two entries for a selection end in "selection0" and "selection1".
    for (auto [title, action] : finderSyncOf(provider)->menuForMenuKind(selection)) {
        // The items of all menus share one name space.
        const QByteArray name = "VelmoCrateon-" + menuName + QByteArray::number(g_list_length(items));
        // A single underscore would mark a mnemonic.
        NautilusMenuItem *item = nautilus_menu_item_new(name, title.replace('_', "__").toUtf8(), nullptr, nullptr);
        // The item owns its command: GLib calls the deleter when the item goes, whether or not it
        // was ever clicked.
        g_object_set_data_full(G_OBJECT(item), commandKey, new Command{action, urls},
                               [](gpointer command) { delete static_cast<Command *>(command); });
        // The connection ends with the provider, so a late click cannot reach a FinderSync that
        // has been deleted.
        g_signal_connect_object(item, "activate", G_CALLBACK(runCommand), provider, G_CONNECT_DEFAULT);
        // The list takes over the reference to the new item, and the caller receives both list and
        // items.
        items = g_list_append(items, item);
    }
    return items;
}

void initializeMenuProvider(gpointer methods, gpointer)
{
    auto *menus = static_cast<NautilusMenuProviderInterface *>(methods);
    menus->get_file_items = [](NautilusMenuProvider *provider, GList *files) {
        QList<FinderSync::Item> selection;
        for (const GList *file = files; file; file = file->next)
            selection << itemFor(NAUTILUS_FILE_INFO(file->data));
        return menuItems(provider, "selection", selection);
    };
    menus->get_background_items = [](NautilusMenuProvider *provider, NautilusFileInfo *folder) {
        // The open folder is treated as a selection of one. A folder never counts as an archive,
        // so compression is all it can be offered.
        return menuItems(provider, "background", {itemFor(folder)});
    };
}

void initializeClass(gpointer objectClass, gpointer)
{
    // Replaces the inherited finalizer, so it has to call GObject's own at the end. Deleting the
    // FinderSync waits for actions that are still being sent.
    G_OBJECT_CLASS(objectClass)->finalize = [](GObject *provider) {
        delete finderSyncOf(provider);
        G_OBJECT_CLASS(g_type_class_peek(G_TYPE_OBJECT))->finalize(provider);
    };
}

} // namespace

void nautilus_module_initialize(GTypeModule *module)
{
    const GTypeInfo type{
        .class_size = sizeof(GObjectClass),
        .class_init = initializeClass,
        .instance_size = sizeof(Provider),
        .instance_init = [](GTypeInstance *provider, gpointer) { finderSyncOf(provider) = new FinderSync; },
    };
    // The type must be registered first, as adding the interface needs its identifier.
    providerType = g_type_module_register_type(module, G_TYPE_OBJECT, "VelmoCrateonFinderExtension", &type, {});
    const GInterfaceInfo menuProvider{.interface_init = initializeMenuProvider};
    g_type_module_add_interface(module, providerType, NAUTILUS_TYPE_MENU_PROVIDER, &menuProvider);
}

void nautilus_module_list_types(const GType **types, int *count)
{
    *types = &providerType;
    *count = 1;
}

// Nautilus looks this function up when it loads a module, so it must exist even with nothing to
// release.
void nautilus_module_shutdown() {}
