import type { ComponentType, ReactNode } from 'react';
import { BehaviorSubject } from 'rxjs';

export type ModalSize = 'xs' | 'sm' | 'hmd' | 'md' | 'lg' | 'xl' | number;

export interface ModalDescriptor {
  component: ReactNode | ComponentType<{ close(): void }>;
  id?: string;
  size?: ModalSize;
  removable?: boolean;
  disableClose?: boolean;
  backdropClick?: boolean;
  padding?: boolean;
  text?: string;
  onOpen?(): void;
  onHide?(): void;
}

export interface ModalEntry {
  key: string;
  open: boolean;
  descriptor: ModalDescriptor;
}

function modalKey(): string {
  const alphabet = 'abcdefghijklmnopqrstuvwxyz0123456789';
  let key = 'key-';
  for (let i = 0; i < 6; i++) key += alphabet[Math.floor(Math.random() * alphabet.length)];
  return key;
}

/** The stack of open modals. */
export class ModalService {
  readonly modals$ = new BehaviorSubject<ModalEntry[]>([]);
  readonly modalWrapperStyle$ = new BehaviorSubject<Record<string, unknown>>({ width: '100%' });

  open(descriptor: ModalDescriptor): string {
    const key = modalKey();
    this.modals$.next([...this.modals$.value, { key, open: true, descriptor }]);
    descriptor.onOpen?.();
    return key;
  }

  isOpen(id: string): boolean {
    return this.modals$.value.some((entry) => entry.open && entry.descriptor.id === id);
  }

  /** Closes the entry with that key, or the topmost; closed entries go on the next turn. */
  closeModal(key?: string): void {
    const entries = this.modals$.value;
    const target = key ?? [...entries].reverse().find((entry) => entry.open)?.key;
    if (!target) return;
    this.modals$.next(entries.map((entry) => (entry.key === target ? { ...entry, open: false } : entry)));
    setTimeout(() => this.modals$.next(this.modals$.value.filter((entry) => entry.open)), 0);
  }

  closeAllModal(): void {
    this.modals$.next([]);
  }

  setWrapperStyle(style: Record<string, unknown>): void {
    this.modalWrapperStyle$.next(style);
  }
}
