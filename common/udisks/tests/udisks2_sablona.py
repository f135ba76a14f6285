'''A made-up UDisks2 service for the tests of the drive layer (a python-dbusmock template).

Parameters (JSON):
  disky:  list of drives, each {"jmeno", "vyjimatelny", "medium_vyjimatelne", "sbernice",
          "vypnutelny", "vysunutelny", "chyba_vypnuti", "oddily": [{"jmeno", "stitek", "velikost",
          "pripojeno", "zaneprazdneno", "chyba_odpojeni", "ignorovat", "bez_souboroveho_systemu",
          "odpojit"}]}
          "zaneprazdneno" is how many Unmount calls answer DeviceBusy before one succeeds;
          "chyba_odpojeni" / "chyba_vypnuti" make Unmount / PowerOff fail with NotAuthorized;
          "odpojit" makes Unmount really unmount the mount point (fusermount -u), as UDisks2
          does: the whole-program test's FAT image mounted through FUSE.
  A mount point set later (the stick plugged in) goes in through the Mock interface:
  UpdateProperties("org.freedesktop.UDisks2.Filesystem", {"MountPoints": [b"/path\0"]}).
  zaznam: a file that gets one line per Unmount, PowerOff and Eject: "<object path> <method>".
The service runs on the session bus it is started on (a private bus of the test).
'''
import subprocess

import dbus
from dbusmock import mockobject

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = False
IS_OBJECT_MANAGER = True

DRIVE = 'org.freedesktop.UDisks2.Drive'
BLOCK = 'org.freedesktop.UDisks2.Block'
FILESYSTEM = 'org.freedesktop.UDisks2.Filesystem'


def _zapis(zaznam, cesta, metoda):
    if zaznam:
        with open(zaznam, 'a', encoding='utf-8') as f:
            f.write(f'{cesta} {metoda}\n')


def _odpojovani(zaznam, oddil):
    stav = {'zbyva': int(oddil.get('zaneprazdneno', 0))}

    def unmount(self, _volby):
        _zapis(zaznam, self.path, 'Unmount')
        if oddil.get('chyba_odpojeni'):
            raise dbus.exceptions.DBusException('Not authorized to perform operation',
                                                name='org.freedesktop.UDisks2.Error.NotAuthorized')
        if not self.props[FILESYSTEM]['MountPoints']:
            raise dbus.exceptions.DBusException('Not mounted', name='org.freedesktop.UDisks2.Error.NotMounted')
        if stav['zbyva'] > 0:
            stav['zbyva'] -= 1
            raise dbus.exceptions.DBusException('Error unmounting: target is busy',
                                                name='org.freedesktop.UDisks2.Error.DeviceBusy')
        if oddil.get('odpojit'):
            bod = bytes(self.props[FILESYSTEM]['MountPoints'][0]).rstrip(b'\0').decode()
            r = subprocess.run(['fusermount', '-u', bod], capture_output=True, text=True, check=False)
            if r.returncode != 0:
                zaneprazdneno = 'busy' in r.stderr
                raise dbus.exceptions.DBusException(
                    'Error unmounting: ' + r.stderr.strip(),
                    name='org.freedesktop.UDisks2.Error.' + ('DeviceBusy' if zaneprazdneno else 'Failed'))
        self.props[FILESYSTEM]['MountPoints'] = dbus.Array([], signature='ay')
    return unmount


def _vypinani(zaznam, disk, metoda):
    def vypni(self, _volby):
        _zapis(zaznam, self.path, metoda)
        if disk.get('chyba_vypnuti'):
            raise dbus.exceptions.DBusException('Error powering off drive: device failed',
                                                name='org.freedesktop.UDisks2.Error.Failed')
    return vypni


def load(mock, parameters):
    mock.AddProperties(MAIN_IFACE, {'Version': dbus.String('2.9.4')})
    zaznam = parameters.get('zaznam')
    for disk in parameters.get('disky', []):
        cesta_disku = '/org/freedesktop/UDisks2/drives/' + disk['jmeno']
        mock.AddObject(cesta_disku, DRIVE, {
            'Removable': dbus.Boolean(disk.get('vyjimatelny', False)),
            'MediaRemovable': dbus.Boolean(disk.get('medium_vyjimatelne', False)),
            'ConnectionBus': dbus.String(disk.get('sbernice', '')),
            'CanPowerOff': dbus.Boolean(disk.get('vypnutelny', False)),
            'Ejectable': dbus.Boolean(disk.get('vysunutelny', False)),
            'Size': dbus.UInt64(sum(int(o.get('velikost', 0)) for o in disk.get('oddily', []))),
        }, [])
        objekt_disku = mockobject.objects[cesta_disku]
        objekt_disku.AddMethod(DRIVE, 'PowerOff', 'a{sv}', '', _vypinani(zaznam, disk, 'PowerOff'))
        objekt_disku.AddMethod(DRIVE, 'Eject', 'a{sv}', '', _vypinani(zaznam, disk, 'Eject'))
        for oddil in disk.get('oddily', []):
            cesta = '/org/freedesktop/UDisks2/block_devices/' + oddil['jmeno']
            mock.AddObject(cesta, BLOCK, {
                'Device': dbus.ByteArray(('/dev/' + oddil['jmeno']).encode() + b'\0'),
                'Drive': dbus.ObjectPath(cesta_disku),
                'Size': dbus.UInt64(int(oddil.get('velikost', 0))),
                'IdLabel': dbus.String(oddil.get('stitek', '')),
                'IdType': dbus.String('vfat'),
                'HintIgnore': dbus.Boolean(oddil.get('ignorovat', False)),
                'HintSystem': dbus.Boolean(False),
            }, [])
            if oddil.get('bez_souboroveho_systemu'):
                continue  # a reader without its card: a block device with no file system
            objekt = mockobject.objects[cesta]
            body = [oddil['pripojeno']] if oddil.get('pripojeno') else []
            objekt.AddProperties(FILESYSTEM, {
                'MountPoints': dbus.Array([dbus.ByteArray(b.encode() + b'\0') for b in body], signature='ay'),
            })
            objekt.AddMethod(FILESYSTEM, 'Unmount', 'a{sv}', '', _odpojovani(zaznam, oddil))
