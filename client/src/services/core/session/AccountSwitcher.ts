import type { Session } from './Session';
import type { Profile, SavedAccount } from './types/sessionTypes';
import { decodeJwt } from './utils/decodeJwt';
import { displayName } from './utils/displayName';

const STORAGE_KEY = 'tokenMap';

/**
 * Accounts remembered on a shared counter PC for quick switching. Only who they are is kept:
 * switching always asks for that person's password, so one staff member cannot act as
 * another just by picking a name.
 */
export class AccountSwitcher {
  constructor(
    private readonly session: Session,
    private readonly storage: Storage = window.localStorage,
  ) {}

  accounts(): Record<string, SavedAccount> {
    try {
      const raw = JSON.parse(this.storage.getItem(STORAGE_KEY) ?? '{}');
      if (!raw || typeof raw !== 'object') return {};
      const accounts: Record<string, SavedAccount> = {};
      for (const [id, entry] of Object.entries(raw as Record<string, unknown>)) {
        const email = (entry as { email?: unknown } | null)?.email;
        // Entries written by older builds may hold tokens; they are not used and are dropped.
        if (typeof email === 'string' && email) accounts[id] = { email, name: (entry as SavedAccount).name };
      }
      return accounts;
    } catch {
      return {};
    }
  }

  private save(accounts: Record<string, SavedAccount>): void {
    this.storage.setItem(STORAGE_KEY, JSON.stringify(accounts));
  }

  /** The signed-in user's id, from the stored refresh token. */
  currentUserId(): string | undefined {
    return decodeJwt(this.session.getRefresh())?.userId;
  }

  /** Remembers the signed-in user (called after every sign-in and when the menu opens). */
  rememberCurrent(profile: Profile | null | undefined): void {
    const userId = this.currentUserId() ?? (profile ? String(profile.id) : undefined);
    if (!userId || !profile?.email) return;
    this.save({ ...this.accounts(), [userId]: { email: profile.email, name: displayName(profile) } });
  }

  /** Accounts other than the signed-in one. */
  others(): Array<SavedAccount & { userId: string }> {
    const current = this.currentUserId();
    return Object.entries(this.accounts())
      .filter(([id]) => id !== current)
      .map(([userId, account]) => ({ userId, ...account }));
  }

  /** Forgets the signed-in user (or the one given); returns who remains. */
  forgetCurrent(userId = this.currentUserId()): Array<SavedAccount & { userId: string }> {
    const accounts = this.accounts();
    if (userId) delete accounts[userId];
    this.save(accounts);
    return Object.entries(accounts).map(([id, account]) => ({ userId: id, ...account }));
  }

  /**
   * Signing out from the menu: who is signed in is read before `logout` deletes the token,
   * then that account is forgotten. Returns who remains; a refused sign-out keeps everything.
   */
  async signOut(logout: () => Promise<unknown>, profile?: Profile | null): Promise<Array<SavedAccount & { userId: string }>> {
    const userId = this.currentUserId() ?? (profile ? String(profile.id) : undefined);
    await logout();
    return this.forgetCurrent(userId);
  }
}
