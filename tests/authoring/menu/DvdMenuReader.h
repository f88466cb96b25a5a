#pragma once
// Reads a DVD's menus and navigation with libdvdread (a reader the project
// did not write): the video manager's menu program chains with the buttons
// of their first navigation pack, and the commands that follow each title.
// The commands are decoded as far as the tests need: jumps to titles and to
// menus, calls of a menu, and setting a general register.

#include <QList>
#include <QRect>
#include <QString>

#include <cstdarg>
#include <cstdint>

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <dvdread/nav_read.h>

namespace dvdmenu {

// One navigation command.
struct Command {
    uint8_t bytes[8] = {};
    // JumpTT n (a disc title) or JumpVTS_TT n (a title of the same title
    // set; this project's discs have one): n, else -1.
    int jumpTitle() const
    {
        return bytes[0] == 0x30 && ((bytes[1] & 0x0f) == 0x02 || (bytes[1] & 0x0f) == 0x03) ? bytes[5] & 0x7f : -1;
    }
    // JumpSS / CallSS to a video manager menu program chain: its number, else -1.
    int jumpMenu() const { return ssMenu(0x06); }
    int callMenu() const { return ssMenu(0x08); }
    // gN = value (immediate): N and value, else -1.
    int setRegister(int* value) const
    {
        if (bytes[0] != 0x71 || bytes[1] != 0x00)
            return -1;
        *value = (bytes[4] << 8) | bytes[5];
        return bytes[3] & 0x0f;
    }

private:
    int ssMenu(uint8_t op) const
    {
        if (bytes[0] != 0x30 || (bytes[1] & 0x0f) != op || (bytes[5] & 0xc0) != 0xc0)
            return -1;
        return (bytes[2] << 8) | bytes[3];
    }
};

struct Button {
    QRect rect;
    Command command;
};

struct MenuPgc {
    int entryId = 0;            // 0x82: the title menu
    QList<Button> buttons;
    QList<Command> pre;
    QList<Command> post;
};

struct Disc {
    bool ok = false;
    QString error;
    QList<MenuPgc> menus;            // the video manager's menus, in order
    QList<QList<Command>> titlePost; // per title of title set 1, its post commands
    QList<MenuPgc> titleSetMenus;    // title set 1's menus (entry 0x83: its root menu), without buttons
    QList<Command> firstPlay;
};

inline void quietLog(void*, dvd_logger_level_t, const char*, va_list) {}

inline QList<Command> commandsOf(const vm_cmd_t* cmds, int n)
{
    QList<Command> out;
    for (int i = 0; i < n; ++i) {
        Command c;
        for (int b = 0; b < 8; ++b)
            c.bytes[b] = cmds[i].bytes[b];
        out << c;
    }
    return out;
}

// path: a DVD folder (with VIDEO_TS) or an image.
inline Disc ReadDisc(const QString& path)
{
    Disc disc;
    dvd_logger_cb cb = {quietLog};
    dvd_reader_t* dvd = DVDOpen2(nullptr, &cb, path.toLocal8Bit().constData());
    if (!dvd) {
        disc.error = "cannot open " + path;
        return disc;
    }
    ifo_handle_t* vmg = ifoOpen(dvd, 0);
    if (!vmg) {
        disc.error = "no VIDEO_TS.IFO";
        DVDClose(dvd);
        return disc;
    }
    if (vmg->first_play_pgc && vmg->first_play_pgc->command_tbl)
        disc.firstPlay = commandsOf(vmg->first_play_pgc->command_tbl->pre_cmds,
                                    vmg->first_play_pgc->command_tbl->nr_of_pre);
    if (vmg->pgci_ut && vmg->pgci_ut->nr_of_lus > 0) {
        pgcit_t* pgcit = vmg->pgci_ut->lu[0].pgcit;
        dvd_file_t* vobs = DVDOpenFile(dvd, 0, DVD_READ_MENU_VOBS);
        for (int i = 0; i < pgcit->nr_of_pgci_srp; ++i) {
            pgc_t* pgc = pgcit->pgci_srp[i].pgc;
            MenuPgc m;
            m.entryId = pgcit->pgci_srp[i].entry_id;
            if (pgc->command_tbl) {
                m.pre = commandsOf(pgc->command_tbl->pre_cmds, pgc->command_tbl->nr_of_pre);
                m.post = commandsOf(pgc->command_tbl->post_cmds, pgc->command_tbl->nr_of_post);
            }
            // The first navigation pack that carries the highlight.
            if (vobs && pgc->nr_of_cells > 0) {
                const cell_playback_t& cell = pgc->cell_playback[0];
                for (uint32_t s = cell.first_sector; s <= cell.last_sector; ++s) {
                    unsigned char buf[DVD_VIDEO_LB_LEN];
                    if (DVDReadBlocks(vobs, int(s), 1, buf) != 1)
                        break;
                    if (!(buf[14] == 0 && buf[15] == 0 && buf[16] == 1 && buf[17] == 0xbb))
                        continue;
                    pci_t pci;
                    navRead_PCI(&pci, buf + 0x2d);
                    if (pci.hli.hl_gi.hli_ss == 0 || pci.hli.hl_gi.btn_ns == 0)
                        continue;
                    for (int b = 0; b < pci.hli.hl_gi.btn_ns; ++b) {
                        const btni_t& bt = pci.hli.btnit[b];
                        Button button;
                        button.rect = QRect(QPoint(int(bt.x_start), int(bt.y_start)), QPoint(int(bt.x_end), int(bt.y_end)));
                        for (int k = 0; k < 8; ++k)
                            button.command.bytes[k] = bt.cmd.bytes[k];
                        m.buttons << button;
                    }
                    break;
                }
            }
            disc.menus << m;
        }
        if (vobs)
            DVDCloseFile(vobs);
    }
    if (vmg->vmgi_mat && vmg->vmgi_mat->vmg_nr_of_title_sets > 0) {
        ifo_handle_t* vts = ifoOpen(dvd, 1);
        if (vts && vts->pgci_ut && vts->pgci_ut->nr_of_lus > 0) {
            const pgcit_t* pgcit = vts->pgci_ut->lu[0].pgcit;
            for (int i = 0; i < pgcit->nr_of_pgci_srp; ++i) {
                const pgc_t* pgc = pgcit->pgci_srp[i].pgc;
                MenuPgc m;
                m.entryId = pgcit->pgci_srp[i].entry_id;
                if (pgc->command_tbl)
                    m.pre = commandsOf(pgc->command_tbl->pre_cmds, pgc->command_tbl->nr_of_pre);
                disc.titleSetMenus << m;
            }
        }
        if (vts && vts->vts_pgcit) {
            for (int i = 0; i < vts->vts_pgcit->nr_of_pgci_srp; ++i) {
                pgc_t* pgc = vts->vts_pgcit->pgci_srp[i].pgc;
                disc.titlePost << (pgc->command_tbl ? commandsOf(pgc->command_tbl->post_cmds,
                                                                 pgc->command_tbl->nr_of_post)
                                                    : QList<Command>());
            }
        }
        if (vts)
            ifoClose(vts);
    }
    ifoClose(vmg);
    DVDClose(dvd);
    disc.ok = true;
    return disc;
}

} // namespace dvdmenu
