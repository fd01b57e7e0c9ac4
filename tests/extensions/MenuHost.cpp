// Plays the file manager: loads the plug-in into a process without Qt, and prints the menu for some files.
//
//     menu-host selection|background CLICKED_INDEX URI[|PATH]...
//
// A PATH is what GIO would give as the local path of the URI, as for a share that the file manager has mounted.
// After a click it prints the menu again, as the file manager would at the next change of the selection.

#include <gio/gio.h>
#include <nautilus-extension.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <dlfcn.h>

namespace {

char *uriOf(NautilusFileInfo *file)
{
    return static_cast<char *>(g_object_get_data(G_OBJECT(file), "uri"));
}

const char *pathOf(NautilusFileInfo *file)
{
    return static_cast<const char *>(g_object_get_data(G_OBJECT(file), "path"));
}

void initializeFileInfo(gpointer methods, gpointer)
{
    auto *info = static_cast<NautilusFileInfoInterface *>(methods);
    info->get_uri = [](NautilusFileInfo *file) { return g_strdup(uriOf(file)); };
    info->get_uri_scheme = [](NautilusFileInfo *file) { return g_uri_parse_scheme(uriOf(file)); };
    // As with the real ones, whatever stands in for a local file leads to it, be it recent or in the Trash.
    info->get_activation_uri = [](NautilusFileInfo *file) {
        return g_strconcat("file", std::strchr(uriOf(file), ':'), nullptr);
    };
    info->get_location = [](NautilusFileInfo *file) {
        return pathOf(file) ? g_file_new_for_path(pathOf(file)) : g_file_new_for_uri(uriOf(file));
    };
    info->is_directory = [](NautilusFileInfo *file) -> gboolean {
        g_autofree char *path =
            pathOf(file) ? g_strdup(pathOf(file)) : g_filename_from_uri(uriOf(file), nullptr, nullptr);
        return path && g_file_test(path, G_FILE_TEST_IS_DIR);
    };
}

GList *makeFiles(char **uris)
{
    const GType type = g_type_register_static_simple(G_TYPE_OBJECT, "File", sizeof(GObjectClass), nullptr,
                                                     sizeof(GObject), nullptr, {});
    const GInterfaceInfo fileInfo{.interface_init = initializeFileInfo};
    g_type_add_interface_static(type, NAUTILUS_TYPE_FILE_INFO, &fileInfo);

    GList *files = nullptr;
    for (; *uris; ++uris) {
        gpointer file = g_object_new(type, nullptr);
        if (char *path = std::strchr(*uris, '|')) {
            *path = '\0';
            g_object_set_data(G_OBJECT(file), "path", path + 1);
        }
        g_object_set_data(G_OBJECT(file), "uri", *uris);
        files = g_list_append(files, file);
    }
    return files;
}

template <typename Function>
Function *entryPoint(const char *name)
{
    static void *const plugIn = dlopen(PLUG_IN, RTLD_NOW);
    if (!plugIn)
        g_error("%s", dlerror());
    return reinterpret_cast<Function *>(dlsym(plugIn, name));
}

void initializeModuleClass(gpointer moduleClass, gpointer)
{
    G_TYPE_MODULE_CLASS(moduleClass)->load = [](GTypeModule *module) -> gboolean {
        entryPoint<decltype(nautilus_module_initialize)>("nautilus_module_initialize")(module);
        return TRUE;
    };
    G_TYPE_MODULE_CLASS(moduleClass)->unload = [](GTypeModule *) {
        entryPoint<decltype(nautilus_module_shutdown)>("nautilus_module_shutdown")();
    };
}

NautilusMenuProvider *makeProvider()
{
    const GType type = g_type_register_static_simple(G_TYPE_TYPE_MODULE, "Module", sizeof(GTypeModuleClass),
                                                     initializeModuleClass, sizeof(GTypeModule), nullptr, {});
    static auto *const module = G_TYPE_MODULE(g_object_new(type, nullptr));
    g_type_module_use(module);
    const GType *types = nullptr;
    int count = 0;
    entryPoint<decltype(nautilus_module_list_types)>("nautilus_module_list_types")(&types, &count);
    auto *provider = NAUTILUS_MENU_PROVIDER(g_object_new(types[count - 1], nullptr));
    g_type_module_unuse(module);
    return provider;
}

GList *printMenu(NautilusMenuProvider *provider, const std::string &kind, GList *files)
{
    GList *items = kind == "background"
                       ? nautilus_menu_provider_get_background_items(provider, NAUTILUS_FILE_INFO(files->data))
                       : nautilus_menu_provider_get_file_items(provider, files);
    for (const GList *item = items; item; item = item->next) {
        g_autofree char *label = nullptr;
        g_object_get(item->data, "label", &label, nullptr);
        std::puts(label);
    }
    std::fflush(stdout);
    return items;
}

} // namespace

int main(int, char **argv)
{
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    NautilusMenuProvider *provider = makeProvider();
    GList *files = makeFiles(argv + 3);
    GList *items = printMenu(provider, argv[1], files);
    if (gpointer clicked = g_list_nth_data(items, std::stoi(argv[2]))) {
        nautilus_menu_item_activate(NAUTILUS_MENU_ITEM(clicked));
        g_list_free_full(printMenu(provider, argv[1], files), g_object_unref);
    }
    g_list_free_full(items, g_object_unref);
    nautilus_file_info_list_free(files);
    g_object_unref(provider);
}
